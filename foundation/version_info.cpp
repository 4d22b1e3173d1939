/*
 * Reads a module's version resource into a buffer and shows its values in linked labels and a list
 * view. TVersionInfoResource owns the bytes. ReadVersionInfo runs when the file name or ForceEXE
 * changes: it loads the bytes, points the fixed-info part at the VS_FIXEDFILEINFO block inside
 * them, collects the translation codes and sets the two version numbers, then calls UpdateDisplay
 * to fill the labels and the list. String values are looked up on demand in the held buffer under
 * the current translation. Linked controls are watched through free notification, so a freed
 * control drops out of every link that held it.
 */
#include "foundation/version_info.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

namespace
{

// Indexed by TPreDef value, as DisplayRows shows, and used as the key in string lookups, so the
// order must follow TPreDef.
const char* const kPreDefKeys[kPreDefCount] = {
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright", "LegalTrademarks",
    "OriginalFilename", "ProductName",     "ProductVersion", "Comments",   "BuildFlags",
};

// Set order of the flags with the bit each one has in the fixed block.
struct BuildFlagInfo
{
    DWORD bit;
    const char* name;
};
// Entry i corresponds to bit i of TBuildFlags, and this order is also the order of names in
// GetBuildFlagsText.
const BuildFlagInfo kBuildFlags[kBuildFlagCount] = {
    {VS_FF_DEBUG, "Debug"},     {VS_FF_INFOINFERRED, "Info Inferred"}, {VS_FF_PATCHED, "Patched"},
    {VS_FF_PRERELEASE, "Pre-Release"}, {VS_FF_PRIVATEBUILD, "Private"}, {VS_FF_SPECIALBUILD, "Special"},
};

// The module that holds this code: the program itself, or a library that was built with it.
HMODULE OwnModule()
{
    HMODULE module = nullptr;
    // FROM_ADDRESS finds the module that contains this function's code; UNCHANGED_REFCOUNT means
    // the handle needs no release.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&OwnModule), &module))
        return nullptr;
    return module;
}

std::string ModuleFileName(HMODULE module)
{
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, buffer, sizeof buffer);
    // A full buffer means the name was cut, and it is treated as failure: an empty name makes
    // ReadVersionInfo load nothing.
    if (length == 0 || length >= sizeof buffer)
        return std::string();
    return std::string(buffer, length);
}

// The system loads the whole file for each of its version calls, which costs far more than the reading
// itself; so the data is first fetched into a buffer that fits nearly every resource, and the size is
// asked for (with a second load) only for a resource that did not fit. VerQueryValueA converts texts
// into the space behind the resource, which the buffer must also hold, as the reported size does.
bool LoadVersionData(const std::string& name, std::vector<char>& data)
{
    constexpr DWORD kFirstTry = 16384;
    data.assign(kFirstTry, 0);
    if (!GetFileVersionInfoA(name.c_str(), 0, kFirstTry, data.data()))
        return false;
    // The first little-endian WORD of the block is its total length in bytes.
    const DWORD length = static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8);
    // Example: a 4000-byte resource needs 8004 bytes and fits the first buffer; a 9000-byte
    // resource needs 18004 and leads to the size query.
    if (2 * length + 4 <= kFirstTry)
        return true;
    DWORD ignored = 0;
    // A size of 0 means the file has no version resource or cannot be read.
    const DWORD size = GetFileVersionInfoSizeA(name.c_str(), &ignored);
    if (size == 0)
        return false;
    data.assign(size, 0);
    return GetFileVersionInfoA(name.c_str(), 0, size, data.data()) != 0;
}

void SetLabel(tk::Label* label, const std::string& text)
{
    // Unlinked or freed links are null, and they are skipped.
    if (label)
        label->SetCaption(text);
}

} // namespace

const char* PreDefKeyName(int index)
{
    // Out-of-range indexes give an empty name, never a null pointer.
    if (index < 0 || index >= kPreDefCount)
        return "";
    return kPreDefKeys[index];
}

// ---- TVersionNumberInformation ------------------------------------------------------------------------

void TVersionNumberInformation::Set(bool valid, uint32_t high, uint32_t low)
{
    _valid = valid;
    _high = high;
    _low = low;
}

int TVersionNumberInformation::GetPart(int index) const
{
    // Invalid numbers read 0 in every part.
    if (!_valid)
        return 0;
    // _high holds parts 0 and 1 and _low holds parts 2 and 3, each in 16 bits: _high 0x00020005
    // and _low 0x00000003 read as 2.5.0.3.
    switch (index)
    {
    case 0:
        return static_cast<int>(_high >> 16);
    case 1:
        return static_cast<int>(_high & 0xFFFF);
    case 2:
        return static_cast<int>(_low >> 16);
    case 3:
        return static_cast<int>(_low & 0xFFFF);
    default:
        return 0;
    }
}

std::string TVersionNumberInformation::GetVersionText() const
{
    if (!_valid)
        return std::string();
    // Four five-digit parts, three dots and the terminator need 24 bytes, so 32 is enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", GetPart(0), GetPart(1), GetPart(2), GetPart(3));
    return text;
}

// ---- TFixedFileVersionInfo ----------------------------------------------------------------------------

uint32_t TFixedFileVersionInfo::FileVersionHigh() const
{
    // Each fixed field reads 0 when the resource had no usable fixed block.
    return _block ? _block->dwFileVersionMS : 0;
}

uint32_t TFixedFileVersionInfo::FileVersionLow() const
{
    return _block ? _block->dwFileVersionLS : 0;
}

uint32_t TFixedFileVersionInfo::ProductVersionHigh() const
{
    return _block ? _block->dwProductVersionMS : 0;
}

uint32_t TFixedFileVersionInfo::ProductVersionLow() const
{
    return _block ? _block->dwProductVersionLS : 0;
}

TBuildFlags TFixedFileVersionInfo::GetBuildFlags() const
{
    if (!_block)
        return 0;
    TBuildFlags flags = 0;
    // Each set file flag found in the table sets the bit of its table index.
    for (int i = 0; i < kBuildFlagCount; ++i)
    {
        if (_block->dwFileFlags & kBuildFlags[i].bit)
            flags = static_cast<TBuildFlags>(flags | (1u << i));
    }
    return flags;
}

// ---- TVersionInfoResource -----------------------------------------------------------------------------

TVersionInfoResource::TVersionInfoResource(tk::Component* owner) : tk::Component(owner), _fixed(*this)
{
}

TVersionInfoResource::~TVersionInfoResource() = default;

void TVersionInfoResource::SetFilename(const std::string& name)
{
    // The file is read again on every call, even when the name is unchanged.
    _filename = name;
    ReadVersionInfo();
}

void TVersionInfoResource::SetForceEXE(bool value)
{
    // Unlike SetFilename, an unchanged value rereads nothing.
    if (value == _forceExe)
        return;
    _forceExe = value;
    ReadVersionInfo();
}

void TVersionInfoResource::SetVersionLabel(tk::Label* label)
{
    Link(_versionLabel, label);
    // A value that gets its own label is taken out of the list view rows; unlinking the label does
    // not put it back.
    if (label)
        _showResource = static_cast<TPreDefs>(_showResource & ~PreDefBit(pdFileVersion));
    UpdateDisplay();
}

void TVersionInfoResource::SetCopyrightLabel(tk::Label* label)
{
    Link(_copyrightLabel, label);
    if (label)
        _showResource = static_cast<TPreDefs>(_showResource & ~PreDefBit(pdLegalCopyright));
    UpdateDisplay();
}

void TVersionInfoResource::SetDescriptionLabel(tk::Label* label)
{
    Link(_descriptionLabel, label);
    if (label)
        _showResource = static_cast<TPreDefs>(_showResource & ~PreDefBit(pdFileDescription));
    UpdateDisplay();
}

void TVersionInfoResource::SetProductLabel(tk::Label* label)
{
    Link(_productLabel, label);
    if (label)
        _showResource = static_cast<TPreDefs>(_showResource & ~PreDefBit(pdProductName));
    UpdateDisplay();
}

void TVersionInfoResource::SetVersionListView(tk::ListView* view)
{
    Link(_listView, view);
    UpdateDisplay();
}

void TVersionInfoResource::SetShowResource(TPreDefs members)
{
    // Bits outside kAllPreDefs are dropped, and an unchanged set skips the redraw.
    members = static_cast<TPreDefs>(members & kAllPreDefs);
    if (members == _showResource)
        return;
    _showResource = members;
    UpdateDisplay();
}

template <class T>
void TVersionInfoResource::Link(T*& field, T* target)
{
    // The field is updated first, so the search below sees the new links.
    T* old = field;
    field = target;
    if (old && old != target)
    {
        const tk::Component* const links[] = {_versionLabel, _copyrightLabel, _descriptionLabel, _productLabel,
                                              _listView};
        // The same control may stand in two links; it stays watched while one of them holds it.
        if (std::find(std::begin(links), std::end(links), old) == std::end(links))
            old->RemoveFreeNotification(this);
    }
    if (target)
        target->FreeNotification(this);
}

void TVersionInfoResource::Notification(tk::Component* removed)
{
    // Each link is checked on its own, because one control may fill several links.
    tk::Component::Notification(removed);
    if (!removed)
        return;
    if (removed == _versionLabel)
        _versionLabel = nullptr;
    if (removed == _copyrightLabel)
        _copyrightLabel = nullptr;
    if (removed == _descriptionLabel)
        _descriptionLabel = nullptr;
    if (removed == _productLabel)
        _productLabel = nullptr;
    if (removed == _listView)
        _listView = nullptr;
}

std::string TVersionInfoResource::GetFilename() const
{
    // An explicit name wins. Otherwise the library that holds this code is used, unless ForceEXE
    // is set or that code is in the program itself; in those cases the program's own file is used.
    if (!_filename.empty())
        return _filename;
    HMODULE own = OwnModule();
    if (!_forceExe && own && own != GetModuleHandleA(nullptr))
        return ModuleFileName(own);
    return ModuleFileName(nullptr);
}

void TVersionInfoResource::Release()
{
    _translations.clear();
    // _block points into _data, so it is cleared before the buffer goes away.
    _fixed._block = nullptr;
    // Swapping with an empty vector frees the memory, which clear would keep.
    std::vector<char>().swap(_data);
}

void TVersionInfoResource::ReadVersionInfo()
{
    // Releasing first means no pointer from the previous file outlives its buffer.
    Release();
    // A name longer than the classic 255-character buffer is handed to the system whole: cutting it
    // could name another file, whose version would then be shown for this one.
    const std::string name = GetFilename();
    bool haveData = false;
    if (!name.empty())
    {
        try
        {
            // A failed allocation in the buffer growth counts as no data, not as an error.
            haveData = LoadVersionData(name, _data);
        }
        catch (const std::bad_alloc&)
        {
            haveData = false;
        }
        if (!haveData)
            std::vector<char>().swap(_data);
    }

    if (!haveData)
    {
        // Invalid numbers give empty version texts.
        _fileVersion.Set(false, 0, 0);
        _productVersion.Set(false, 0, 0);
    }
    else
    {
        void* block = nullptr;
        UINT length = 0;
        // The root path gives the fixed block; a block shorter than the structure is ignored.
        if (VerQueryValueA(_data.data(), "\\", &block, &length) && block && length >= sizeof(VS_FIXEDFILEINFO))
            _fixed._block = static_cast<const VS_FIXEDFILEINFO*>(block);

        void* table = nullptr;
        UINT tableLength = 0;
        if (VerQueryValueA(_data.data(), "\\VarFileInfo\\Translation", &table, &tableLength) && table)
        {
            const auto* words = static_cast<const WORD*>(table);
            // Each entry is two WORDs, four bytes, and tableLength counts bytes, so i / 2 is the
            // word index; 0x0409 and 0x04E4 give "040904E4".
            for (UINT i = 0; i + 4 <= tableLength; i += 4)
            {
                char entry[16];
                std::snprintf(entry, sizeof entry, "%.4X%.4X", words[i / 2], words[i / 2 + 1]);
                _translations.push_back(entry);
            }
        }
        // The numbers count as valid whenever data loaded, so data without a fixed block reads
        // 0.0.0.0.
        _fileVersion.Set(true, _fixed.FileVersionHigh(), _fixed.FileVersionLow());
        _productVersion.Set(true, _fixed.ProductVersionHigh(), _fixed.ProductVersionLow());
    }

    // Keeps the chosen translation in range; with no translations it resets to 0, and string
    // lookups then use no translation part.
    if (_currentTranslation >= static_cast<int>(_translations.size()))
        _currentTranslation = 0;
    UpdateDisplay();
}

std::string TVersionInfoResource::GetStringValue(int index) const
{
    if (index < 0 || index >= kPreDefCount || _data.empty())
        return std::string();
    const std::string translation = _currentTranslation < static_cast<int>(_translations.size())
                                        ? _translations[static_cast<size_t>(_currentTranslation)]
                                        : std::string();
    const std::string path = "\\StringFileInfo\\" + translation + "\\" + kPreDefKeys[index];
    void* value = nullptr;
    UINT length = 0;
    // VerQueryValue takes a non-const block; it does not change it.
    if (!VerQueryValueA(const_cast<char*>(_data.data()), path.c_str(), &value, &length) || !value)
        return std::string();
    const char* text = static_cast<const char*>(value);
    // The scan stops at the end of the buffer even when the value has no terminator inside it.
    const char* end = _data.data() + _data.size();
    size_t n = 0;
    while (text + n < end && text[n] != '\0')
        ++n;
    return std::string(text, n);
}

std::string TVersionInfoResource::GetBuildFlagsText() const
{
    const TBuildFlags flags = _fixed.GetBuildFlags();
    std::string text;
    // Set flags are joined in table order: Debug and Private give "Debug, Private".
    for (int i = 0; i < kBuildFlagCount; ++i)
    {
        if (!(flags & (1u << i)))
            continue;
        if (!text.empty())
            text += ", ";
        text += kBuildFlags[i].name;
    }
    return text;
}

void TVersionInfoResource::UpdateDisplay()
{
    // Labels are set even to empty texts, so values from an earlier file never remain.
    SetLabel(_versionLabel, _fileVersion.GetVersionText());
    SetLabel(_copyrightLabel, LegalCopyright());
    SetLabel(_productLabel, ProductName());
    SetLabel(_descriptionLabel, FileDescription());
    if (_listView)
        FillListView();
}

std::vector<std::pair<std::string, std::string>> TVersionInfoResource::DisplayRows() const
{
    // This list fixes the row order, separate from the key order of kPreDefKeys.
    const std::pair<TPreDef, std::string> candidates[] = {
        {pdProductName, ProductName()},
        {pdProductVersion, _productVersion.GetVersionText()},
        {pdCompanyName, CompanyName()},
        {pdLegalCopyright, LegalCopyright()},
        {pdLegalTrademarks, LegalTrademarks()},
        {pdFileDescription, FileDescription()},
        {pdFileVersion, _fileVersion.GetVersionText()},
        {pdInternalName, InternalName()},
        {pdOriginalFilename, OriginalFilename()},
        {pdBuildFlags, GetBuildFlagsText()},
        {pdComments, Comments()},
    };
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [member, value] : candidates)
    {
        // A row appears only when its value is not empty and its member is in _showResource.
        if (!value.empty() && (_showResource & PreDefBit(member)))
            rows.emplace_back(kPreDefKeys[member], value);
    }
    return rows;
}

void TVersionInfoResource::FillListView()
{
    if (!_listView)
        return;
    // Columns and items are rebuilt on every refill; owner data is turned off because the rows are
    // added as items.
    _listView->ClearColumns();
    _listView->Clear();
    _listView->SetOwnerData(false);
    _listView->SetStyle(tk::ViewStyle::Report);
    _listView->AddColumn(tk::ListColumn{"Resource", tk::kColumnHeaderWidth});
    _listView->AddColumn(tk::ListColumn{"Value", tk::kColumnHeaderWidth});
    for (const auto& [key, value] : DisplayRows())
        _listView->AddItem(key, -1).SetSubItem(0, value);
}
