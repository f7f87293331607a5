// ISelectionListener: what the editing view tells about its selection. The properties bar
// implements it and the main frame connects the two, so neither includes the other.
#pragma once

class CObjItem;

class ISelectionListener {
public:
    virtual ~ISelectionListener() = default;
    // The item edited now: the last selected one of the current frame, or null when nothing is
    // selected (the banner background).
    virtual void OnSelectionChanged(CObjItem* item) = 0;
    // Tab n of the properties comes to the front (a new text object or button asks for it).
    virtual void OnShowPropertiesTab(int index) = 0;
};
