// Writing a file so that a failure never damages what was there: the data goes to a new file
// beside the target, which takes the target's place only once it is complete.
#pragma once

#include "platform/File.h"

#include <string>

class CReplacingFile : public CFile {
public:
    // Creates a new, uniquely named file in the target's folder (never an existing one); FALSE
    // when none can be made.
    BOOL CreateBeside(const std::string& target);
    // Closes the new file and moves it over the target (keeping the target's permissions);
    // FALSE when that fails, the new file then removed.
    BOOL Commit();
    // Removes the new file unless committed.
    ~CReplacingFile() override;

    const std::string& GetTarget() const { return m_strTarget; }

private:
    void Discard();

    std::string m_strTarget;
    std::string m_strTemp;
};
