/*
 * Finds out whether this is a 32-bit process under WOW64 and maps paths in the reported system
 * folder onto the "Sysnative" alias, so that file tests reach the 64-bit folder on disk.
 * NativeSystemPath does the pure string mapping. NativeFileAttributes and ExistenceAttributes
 * build on it, and when the alias folder is missing they switch the redirection off for a single
 * call instead. RunsUnderWow64, SysnativeAvailable and the system folder strings are computed on
 * first use and kept in function statics, so later changes are not seen. InRedirectedSystemFolder
 * tells walks which folders to leave out.
 */
#include "foundation/wow64_redirection.h"

#include "foundation/text_helpers.h"

namespace
{

// Looks the export up at run time, so the program still loads where kernel32 lacks it; the result
// is null when the module or the export is missing.
template <typename Proc>
Proc KernelProc(const char* name)
{
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(kernel, name))) : nullptr;
}

// Strips every trailing backslash, not just one, so "C:\WINDOWS\SYSTEM32\\" becomes
// "C:\WINDOWS\SYSTEM32".
std::string WithoutTrailingBackslashes(std::string path)
{
    while (EndsWithChar(path, '\\'))
        path.pop_back();
    return path;
}

// Dots, doubled backslashes and slashes resolved, as the system resolves them before it redirects.
std::string FullDrivePath(const std::string& path)
{
    // Only drive-absolute paths are resolved; relative and UNC paths give an empty string, which
    // the system-folder test then rejects.
    if (path.size() < 3 || path[1] != ':' || (path[2] != '\\' && path[2] != '/'))
        return std::string();
    char buffer[MAX_PATH];
    char* name = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, &name);
    // When the buffer is too small, the call returns a size at least as large as the buffer, and
    // that counts as failure like 0 does.
    return (n == 0 || n >= sizeof buffer) ? std::string() : std::string(buffer, n);
}

bool SysnativeAvailable()
{
    // The probe runs once, on first use, through NativeSystemPath's own mapping of the reported
    // system folder.
    static const bool available = [] {
        const DWORD attributes = GetFileAttributesA(NativeSystemPath(ReportedSystemDir()).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }();
    return available;
}

} // namespace

bool RunsUnderWow64()
{
    static const bool wow64 = [] {
        using IsWow64ProcessProc = BOOL(WINAPI*)(HANDLE, PBOOL);
        const auto isWow64 = KernelProc<IsWow64ProcessProc>("IsWow64Process");
        BOOL result = FALSE;
        // A missing IsWow64Process export or a failed call counts as not WOW64.
        return isWow64 && isWow64(GetCurrentProcess(), &result) && result;
    }();
    return wow64;
}

std::string ReportedSystemDir()
{
    char folder[MAX_PATH];
    const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    // n >= MAX_PATH means the folder did not fit; the empty string then stands for failure.
    return (n == 0 || n >= MAX_PATH) ? std::string() : std::string(folder, n);
}

std::string Wow64SystemDir()
{
    if (!RunsUnderWow64())
        return std::string();
    using GetWow64DirProc = UINT(WINAPI*)(LPSTR, UINT);
    const auto getWow64Dir = KernelProc<GetWow64DirProc>("GetSystemWow64DirectoryA");
    char folder[MAX_PATH];
    const UINT n = getWow64Dir ? getWow64Dir(folder, MAX_PATH) : 0;
    return (n == 0 || n >= MAX_PATH) ? std::string() : std::string(folder, n);
}

std::string NativeSystemPath(const std::string& path, const std::string& systemDir, bool wow64)
{
    if (!wow64)
        return path;
    const std::string dir = WithoutTrailingBackslashes(systemDir);
    const size_t slash = FindLastOf(dir, "\\");
    // A bare root such as "C:" (from "C:\" after stripping) or an empty dir is rejected; slash
    // marks where the last component starts, so "C:\WINDOWS\SYSTEM32" keeps the prefix
    // "C:\WINDOWS\".
    if (dir.size() < 4 || slash == std::string::npos)
        return path;
    const auto inSystemDir = [&dir](const std::string& p) {
        // Accepts the folder itself or something below it, but not a sibling sharing the prefix:
        // "C:\WINDOWS\SYSTEM32X" fails because the next character is no backslash.
        return p.size() >= dir.size() && (p.size() == dir.size() || p[dir.size()] == '\\') &&
               UpperCase(p.substr(0, dir.size())) == UpperCase(dir);
    };
    // The path as it stands keeps its spelling; only one with dots or slashes is resolved first.
    const std::string full = inSystemDir(path) ? path : FullDrivePath(path);
    if (!inSystemDir(full))
        return path;
    // Worked: dir "C:\WINDOWS\SYSTEM32" and path "c:\windows\system32\drivers\etc" give
    // "c:\windows\" + "Sysnative" + "\drivers\etc"; the caller's spelling of the prefix is kept.
    return full.substr(0, slash + 1) + "Sysnative" + full.substr(dir.size());
}

std::string NativeSystemPath(const std::string& path)
{
    if (!RunsUnderWow64())
        return path;
    // Read once and kept for the life of the process.
    static const std::string systemDir = ReportedSystemDir();
    return NativeSystemPath(path, systemDir, true);
}

DWORD NativeFileAttributes(const std::string& path)
{
    const std::string native = NativeSystemPath(path);
    // An unchanged path lies outside the system folder, or this is no WOW64 process, so the plain
    // test already sees the disk.
    if (native == path)
        return GetFileAttributesA(path.c_str());
    // The alias came with Windows Vista; the 64-bit Windows XP and Server 2003 have only the switch.
    if (SysnativeAvailable())
        return GetFileAttributesA(native.c_str());
    return FileAttributesWithoutRedirection(path);
}

DWORD FileAttributesWithoutRedirection(const std::string& path)
{
    using DisableProc = BOOL(WINAPI*)(PVOID*);
    using RevertProc = BOOL(WINAPI*)(PVOID);
    static const auto disable = KernelProc<DisableProc>("Wow64DisableWow64FsRedirection");
    static const auto revert = KernelProc<RevertProc>("Wow64RevertWow64FsRedirection");
    PVOID previous = nullptr;
    if (!disable || !revert || !disable(&previous))
        return GetFileAttributesA(path.c_str());
    // While the switch is off every file access of this thread, a DLL load included, sees the 64-bit
    // folder: only the one test runs in between.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The test's error is saved before revert can overwrite it, so a caller's GetLastError reports
    // the test itself.
    const DWORD error = GetLastError();
    revert(previous);
    SetLastError(error);
    return attributes;
}

DWORD ExistenceAttributes(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The redirected view answers first; only a miss inside the system folder is retried against
    // the native folder.
    if (attributes != INVALID_FILE_ATTRIBUTES || NativeSystemPath(path) == path)
        return attributes;
    return NativeFileAttributes(path);
}

bool InRedirectedSystemFolder(const std::string& folder)
{
    if (!RunsUnderWow64())
        return false;
    // Compared upper-cased with trailing backslashes dropped, using the same boundary rule as
    // NativeSystemPath; an empty reported folder matches nothing.
    static const std::string systemDir = UpperCase(WithoutTrailingBackslashes(ReportedSystemDir()));
    const std::string upper = UpperCase(WithoutTrailingBackslashes(folder));
    return !systemDir.empty() && upper.compare(0, systemDir.size(), systemDir) == 0 &&
           (upper.size() == systemDir.size() || upper[systemDir.size()] == '\\');
}
