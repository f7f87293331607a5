// CDimensionPage: the size page of preset shapes: width and height of the outline's box in
// pixels, Keep Ratio and the rotation. The other size pages derive from it and add the
// parameters of their outline kind.
#pragma once

#include "properties/OutlinePage.h"

class CElementBase;
class CObjItem;
class CQelDigitalEdit;
class QCheckBox;
class QGridLayout;
class QLabel;

class CDimensionPage : public COutlinePage {
    Q_OBJECT
public:
    enum : int {
        IDC_KEEP_RATIO = 1386,
        IDC_WIDTH = 1493,
        IDC_HEIGHT = 1494,
        IDC_ROTATE = 1540,
    };

    explicit CDimensionPage(QWidget* parent);

    EDimensionPage PageClass() const override { return EDimensionPage::Dimension; }
    // Width and height of the preset shape's box, Keep Ratio, the rotation.
    void UpdateFromGear(CDibObject* drawable, CPathGear* outline) override;
    // Sides 1..2000, rotation 0..359.
    void SetRanges() override;
    // Width, height and rotate edits.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CQelDigitalEdit* GetWidthEdit() const { return m_pWidthEdit; }
    CQelDigitalEdit* GetHeightEdit() const { return m_pHeightEdit; }
    CQelDigitalEdit* GetRotateEdit() const { return m_pRotateEdit; }
    QCheckBox* GetKeepRatio() const { return m_pKeepRatio; }

protected:
    // The labels of the two size edits differ on the percentage page.
    CDimensionPage(QWidget* parent, const QString& widthLabel, const QString& heightLabel);

    // Adds a labelled control in the column beside the size and rotation.
    void AddField(const QString& label, QWidget* control);
    // Loads the rotate edit and the Keep Ratio check.
    void LoadRotationAndRatio(CDibObject* drawable);
    // Reloads the page from the edited object (after an edit that left the object unchanged).
    void Reload();
    // Rotates the edited object to the rotate edit's value.
    void ApplyRotation();

    // The page's object: the item the bars edit, and its drawable, content and outline.
    static CObjItem* Item();
    static CElementBase* ElementOf(CObjItem* item);

    CQelDigitalEdit* m_pWidthEdit;
    CQelDigitalEdit* m_pHeightEdit;
    CQelDigitalEdit* m_pRotateEdit;
    QCheckBox* m_pKeepRatio;
    QLabel* m_pRotateLabel;

private:
    void OnSizeChanged(int id);
    void OnKeepRatioClicked();

    QGridLayout* m_pGrid;
    int m_nFieldRows = 0;
};
