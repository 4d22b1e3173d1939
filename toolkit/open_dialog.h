#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/common_dialog.h"

namespace tk
{

// The system's dialog for picking existing files. Filter pairs a description with a pattern, each
// followed by "|": "Alle Dateien|*.*|".
class OpenDialog : public CommonDialog
{
public:
    explicit OpenDialog(Component* owner = nullptr) : CommonDialog(owner) {}

    std::string Title;
    std::string Filter;
    // The file name shown when the dialog opens; after Execute the first picked file's full path.
    std::string FileName;
    bool AllowMultiSelect = false;
    bool PathMustExist = true;
    bool FileMustExist = true;
    // The dialog's read-only box: its state when the dialog opens and, after Execute, as the user left it.
    bool ReadOnlyChecked = false;

    // The picked files' full paths in the dialog's order; empty after a cancel.
    const std::vector<std::string>& Files() const { return _files; }

    // Shows the dialog modally; true when the user picked a file.
    [[nodiscard]] bool Execute() override;

    // Tests answer the dialog here instead of a person: the hook sets the picked files (SetFiles) and
    // returns whether the user picked any. An empty hook shows the real dialog again.
    using Hook = std::function<bool(OpenDialog& dialog)>;
    static void SetHook(Hook hook);
    void SetFiles(std::vector<std::string> files);

private:
    std::vector<std::string> _files;
};

} // namespace tk
