// Time of the file-type, COM and icon scans over a seeded HKEY_CLASSES_ROOT, against a bare walk that
// opens, lists and reads the same keys and values. Prints "ratio registry_scan VALUE" last.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/registry_scan_frame.h"
#include "engines/registry_scanners.h"
#include "foundation/registry_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

namespace
{

// Seed counts six keys for each type: the extension, the type, DefaultIcon, shell, open and
// command.
constexpr int kTypes = 2500;   // an extension key and five keys of its type each
constexpr int kClasses = 3000; // a class key and its server key each, every third with an icon key
// With five rounds, the median ratio is ratios[2], the third of the sorted five.
constexpr int kRounds = 5;
const char* const kFolder = "C:\\klarbo_bench";

// Results longer than 127 characters are cut short by snprintf, not overflowed.
std::string Numbered(const char* format, int n)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

std::string Extension(int i) { return Numbered(".kbz%04d", i); }
std::string TypeName(int i) { return Numbered("KlarboBench.t%04d", i); }
// %012d pads the number to the twelve digits of a GUID's last group, so 7 gives "…-000000000007}".
std::string ClassId(int i) { return Numbered("{4B4C4252-454E-4348-0000-%012d}", i); }

// False when the key cannot be created or the value cannot be set; the length counts the
// terminating null, as REG_SZ data expects.
bool SetSz(HKEY root, const std::string& key, const char* value, const std::string& data)
{
    RegKey k;
    if (k.Create(root, key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        return false;
    return RegSetValueExA(k.Get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

// CREATE_ALWAYS leaves an empty file even where one was there before; the handle is closed at
// once.
void MakeFile(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
}

// Run before seeding, to clear what an interrupted run left, and again at the end.
// RemoveDirectoryA succeeds only once the folder is empty, so the files go first; the "gone"
// folder is never created.
void RemoveSeed()
{
    for (int i = 0; i < kTypes; ++i)
    {
        RegDeleteKeyChecked(HKEY_CLASSES_ROOT, Extension(i));
        RegDeleteKeyChecked(HKEY_CLASSES_ROOT, TypeName(i));
    }
    for (int i = 0; i < kClasses; ++i)
        RegDeleteKeyChecked(HKEY_CLASSES_ROOT, "CLSID\\" + ClassId(i));
    for (int i = 0; i < 20; ++i)
    {
        DeleteFileA(Numbered("C:\\klarbo_bench\\app%d.exe", i).c_str());
        DeleteFileA(Numbered("C:\\klarbo_bench\\lib%d.dll", i).c_str());
    }
    RemoveDirectoryA(kFolder);
}

// Most entries name one of a few programs and libraries that exist; every tenth names a missing file.
int Seed()
{
    // Twenty programs and twenty libraries are shared by all entries through i % 20.
    CreateDirectoryA(kFolder, nullptr);
    for (int i = 0; i < 20; ++i)
    {
        MakeFile(Numbered("C:\\klarbo_bench\\app%d.exe", i));
        MakeFile(Numbered("C:\\klarbo_bench\\lib%d.dll", i));
    }
    int keys = 0;
    // Each SetSz result is folded into ok, so seeding goes on after a failure but the whole seed
    // then reports -1.
    bool ok = true;
    for (int i = 0; i < kTypes; ++i)
    {
        // Entries with i % 10 == 0 point into the "gone" folder, which does not exist, so one
        // entry in ten names a missing file.
        const bool gone = i % 10 == 0;
        const std::string type = TypeName(i);
        ok &= SetSz(HKEY_CLASSES_ROOT, Extension(i), "", type);
        ok &= SetSz(HKEY_CLASSES_ROOT, type, "", Numbered("Klarbo bench document %d", i));
        ok &= SetSz(HKEY_CLASSES_ROOT, type + "\\DefaultIcon", "",
                    gone ? Numbered("C:\\klarbo_bench\\gone\\icon%04d.dll,0", i)
                         : Numbered("C:\\klarbo_bench\\lib%d.dll,1", i % 20));
        ok &= SetSz(HKEY_CLASSES_ROOT, type + "\\shell\\open\\command", "",
                    gone ? Numbered("C:\\klarbo_bench\\gone\\app%04d.exe \"%%1\"", i)
                         : Numbered("\"C:\\klarbo_bench\\app%d.exe\" \"%%1\"", i % 20));
        keys += 6;
    }
    for (int i = 0; i < kClasses; ++i)
    {
        const bool gone = i % 10 == 0;
        const std::string key = "CLSID\\" + ClassId(i);
        ok &= SetSz(HKEY_CLASSES_ROOT, key, "", Numbered("Klarbo bench class %d", i));
        ok &= SetSz(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "",
                    gone ? Numbered("C:\\klarbo_bench\\gone\\lib%04d.dll", i)
                         : Numbered("C:\\klarbo_bench\\lib%d.dll", i % 20));
        ok &= SetSz(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "ThreadingModel", "Apartment");
        keys += 2;
        // Every third class, i % 3 == 0, gets an icon key: 1,000 of the 3,000, so the total is
        // 2,500 × 6 + 3,000 × 2 + 1,000 = 22,000 keys.
        if (i % 3 == 0)
        {
            ok &= SetSz(HKEY_CLASSES_ROOT, key + "\\DefaultIcon", "",
                        Numbered("C:\\klarbo_bench\\lib%d.dll,2", i % 20));
            ++keys;
        }
    }
    return ok ? keys : -1;
}

// The default value of a key below an open key; false when that key does not open.
bool ReadDefault(HKEY parent, const char* subkey, char* data, DWORD size)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, subkey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    // A missing or unreadable default value leaves size at 0, so data becomes an empty string; the
    // key still counts as opened and the result is true.
    if (RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        size = 0;
    // The clamp to 1023 keeps the terminator inside the 1024-byte buffers that every caller
    // passes.
    data[size < 1024 ? size : 1023] = '\0';
    RegCloseKey(key);
    return true;
}

void ReadIcons(HKEY parent, const char* name)
{
    char path[600];
    char data[1024];
    for (const char* kind : {"\\DefaultIcon", "\\ToolboxBitmap32"})
    {
        // A 255-character key name plus the longer suffix still fits the 600-byte path.
        std::snprintf(path, sizeof path, "%s%s", name, kind);
        ReadDefault(parent, path, data, sizeof data);
    }
}

// The same keys and values as the three scans, opened, listed, read and closed, and nothing else.
void BareEnumeration()
{
    char name[256];
    char path[600];
    char type[1024];
    char verb[1024];
    char data[1024];
    // Enumeration stops at the first index RegEnumKeyExA refuses, which is normally the end of the
    // keys.
    for (DWORD i = 0;; ++i)
    {
        DWORD size = sizeof name;
        if (RegEnumKeyExA(HKEY_CLASSES_ROOT, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ReadIcons(HKEY_CLASSES_ROOT, name);
        // Only extension keys (a leading '.') go on to the type lookup; every key of the root has
        // its icon keys read first.
        if (name[0] != '.' || !ReadDefault(HKEY_CLASSES_ROOT, name, type, sizeof type))
            continue;
        // An empty type falls back to the extension key itself. For example, ".kbz0001" gives
        // owner "KlarboBench.t0001"; its shell key has no default, so the verb is "open" and the
        // read is "KlarboBench.t0001\shell\open\command".
        const char* owner = type[0] ? type : name;
        std::snprintf(path, sizeof path, "%s\\shell", owner);
        ReadDefault(HKEY_CLASSES_ROOT, path, verb, sizeof verb);
        std::snprintf(path, sizeof path, "%s\\shell\\%s\\command", owner, verb[0] ? verb : "open");
        ReadDefault(HKEY_CLASSES_ROOT, path, data, sizeof data);
    }
    HKEY clsid = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &clsid) != ERROR_SUCCESS)
        return;
    // Pass 0 reads each class's default value and its server's default value; pass 1 walks CLSID
    // again for the icon keys only.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (DWORD i = 0;; ++i)
        {
            DWORD size = sizeof name;
            if (RegEnumKeyExA(clsid, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (pass == 1)
            {
                ReadIcons(clsid, name);
                continue;
            }
            HKEY key = nullptr;
            if (RegOpenKeyExA(clsid, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
                continue;
            DWORD type2 = 0;
            DWORD got = sizeof data;
            // This value is read only to pay for the read; the next line overwrites data.
            RegQueryValueExA(key, "", nullptr, &type2, reinterpret_cast<BYTE*>(data), &got);
            ReadDefault(key, "InProcServer32", data, sizeof data);
            RegCloseKey(key);
        }
    }
    RegCloseKey(clsid);
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    // Dividing by the counter's ticks per second turns the difference into seconds.
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename F>
double Time(F work)
{
    LARGE_INTEGER from;
    LARGE_INTEGER to;
    QueryPerformanceCounter(&from);
    work();
    QueryPerformanceCounter(&to);
    return Seconds(from, to);
}

} // namespace

int main()
{
    // Clears any seed left from an earlier run, so that Seed starts from nothing.
    RemoveSeed();
    const int keys = Seed();
    if (keys < 0)
    {
        std::printf("seeding HKEY_CLASSES_ROOT failed\n");
        RemoveSeed();
        return 1;
    }

    tk::Label phase;
    tk::Label item;
    tk::ListView view;
    RegPhaseLabel = &phase;
    RegItemLabel = &item;
    RegCategoryView = &view;
    // Only drive C is checked for links, since 'C' - 'A' is 2.
    std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
    LinkCheckDrives['C' - 'A'] = 1;

    // The machine may be busy with other work: each round times both walks back to back, and the
    // median of the rounds' ratios is the figure.
    std::vector<double> ratios;
    double scan = 1e9;
    double bare = 1e9;
    for (int round = 0; round < kRounds; ++round)
    {
        // Each round times the bare walk just before the scans, so both see the same state of the
        // machine.
        const double bareTime = Time(BareEnumeration);
        // The view is emptied before the scans fill it again.
        view.Clear();
        const double scanTime = Time([] {
            ScanFileTypes();
            ScanComServers();
            ScanIcons();
        });
        std::printf("round %d: scan %.3f s, bare enumeration %.3f s\n", round + 1, scanTime, bareTime);
        ratios.push_back(scanTime / bareTime);
        // The best single times are kept apart from the ratios and printed for reference.
        scan = std::min(scan, scanTime);
        bare = std::min(bare, bareTime);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("seeded keys: %d\n", keys);
    // The row counts come from the last round's scans.
    std::printf("rows: file types %d, COM %d, icons %d\n", FileTypesResult.RowCount(), ComResult.RowCount(),
                IconsResult.RowCount());
    std::printf("best: scan %.3f s, bare enumeration %.3f s\n", scan, bare);

    // The labels and view are dropped before they go out of scope at the end of main.
    RegPhaseLabel = nullptr;
    RegItemLabel = nullptr;
    RegCategoryView = nullptr;
    RemoveSeed();
    std::printf("ratio registry_scan %.2f\n", ratios[ratios.size() / 2]);
    return 0;
}
