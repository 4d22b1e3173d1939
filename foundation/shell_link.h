#pragma once
#include <cstdint>
#include <string>

#include "toolkit/component.h"

// Reads a shortcut (.LNK) file through the shell's link object. The values of the last load that
// succeeded stay until the next successful load replaces them. The calling thread must have initialised COM.
class TShellLink : public tk::Component
{
public:
    explicit TShellLink(tk::Component* owner = nullptr) : tk::Component(owner) {}

    // Quiet: no message boxes on errors.
    bool Quiet() const { return _quiet; }
    void SetQuiet(bool quiet) { _quiet = quiet; }
    bool IsDir() const { return _isDir; }
    void SetIsDir(bool isDir) { _isDir = isDir; }
    // The shortcut file of the last load that succeeded. Writing it loads that file.
    const std::string& Path() const { return _path; }
    void SetPath(const std::string& path) { LoadLink(path); }
    const std::string& Target() const { return _target; }
    void SetTarget(const std::string& text) { _target = text; }
    const std::string& WorkingDir() const { return _workingDir; }
    void SetWorkingDir(const std::string& text) { _workingDir = text; }
    const std::string& Description() const { return _description; }
    void SetDescription(const std::string& text) { _description = text; }
    const std::string& Arguments() const { return _arguments; }
    void SetArguments(const std::string& text) { _arguments = text; }
    const std::string& IconLocation() const { return _iconLocation; }
    void SetIconLocation(const std::string& text) { _iconLocation = text; }
    uint16_t HotKey() const { return _hotKey; }
    void SetHotKey(uint16_t value) { _hotKey = value; }
    uint16_t ShowCmd() const { return _showCmd; }
    void SetShowCmd(uint16_t value) { _showCmd = value; }
    uint16_t IconNumber() const { return _iconNumber; }
    void SetIconNumber(uint16_t value) { _iconNumber = value; }
    // Writing Update (any value) reloads the current Path.
    bool Update() const { return _update; }
    void SetUpdate(bool);
    // True after a load that succeeded; false from the start of every load until it succeeds.
    bool Success() const { return _success; }
    void SetSuccess(bool success) { _success = success; }

    // Loads the shortcut. A failure keeps every value of the previous load but Success; unless Quiet, it
    // is reported in a message box. A path longer than 254 characters is refused, not cut short.
    void LoadLink(const std::string& path);

private:
    void Complain(const char* text) const;

    bool _update = false;
    bool _success = false;
    std::string _path;
    std::string _target;
    std::string _workingDir;
    std::string _description;
    std::string _arguments;
    std::string _iconLocation;
    uint16_t _iconNumber = 0;
    uint16_t _showCmd = 0;
    uint16_t _hotKey = 0;
    bool _quiet = false;
    bool _isDir = false;
};
