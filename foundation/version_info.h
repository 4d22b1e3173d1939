#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/component.h"

namespace tk
{
class Label;
class ListView;
} // namespace tk

struct tagVS_FIXEDFILEINFO;

// A 64-bit version number as the fixed version block stores it.
class TVersionNumberInformation
{
public:
    void Set(bool valid, uint32_t high, uint32_t low);
    bool Valid() const { return _valid; }
    uint32_t High() const { return _high; }
    uint32_t Low() const { return _low; }
    // 0 major, 1 minor, 2 release, 3 build; 0 for any other index or a number that is not valid.
    int GetPart(int index) const;
    // "major.minor.release.build"; empty when not valid.
    std::string GetVersionText() const;

private:
    bool _valid = false;
    uint32_t _high = 0;
    uint32_t _low = 0;
};

// Build flags in the order their names are listed.
enum TBuildFlag
{
    bfDebug,
    bfInfoInferred,
    bfPatched,
    bfPreRelease,
    bfPrivate,
    bfSpecial,
    kBuildFlagCount
};
using TBuildFlags = uint8_t; // bit n = TBuildFlag n

class TVersionInfoResource;

// A view of the fixed version block inside the reader's data; every getter answers 0 (or no flags)
// while there is no block.
class TFixedFileVersionInfo
{
public:
    explicit TFixedFileVersionInfo(TVersionInfoResource& owner) : _owner(owner) {}

    uint32_t FileVersionHigh() const;
    uint32_t FileVersionLow() const;
    uint32_t ProductVersionHigh() const;
    uint32_t ProductVersionLow() const;
    // The stored file flags, without the block's flag mask applied.
    TBuildFlags GetBuildFlags() const;
    bool HasBlock() const { return _block != nullptr; }

private:
    friend class TVersionInfoResource;
    TVersionInfoResource& _owner;
    const tagVS_FIXEDFILEINFO* _block = nullptr;
};

// The named version strings; the same order gives the display rows' captions.
enum TPreDef
{
    pdCompanyName,
    pdFileDescription,
    pdFileVersion,
    pdInternalName,
    pdLegalCopyright,
    pdLegalTrademarks,
    pdOriginalFilename,
    pdProductName,
    pdProductVersion,
    pdComments,
    pdBuildFlags,
    kPreDefCount
};
using TPreDefs = uint16_t; // bit n = TPreDef n
constexpr TPreDefs kAllPreDefs = (1u << kPreDefCount) - 1;
constexpr TPreDefs PreDefBit(TPreDef member) { return static_cast<TPreDefs>(1u << member); }

// The key name of a version string ("CompanyName"); empty for an index outside 0..10.
const char* PreDefKeyName(int index);

// Reads the version resource of a program or library file: the fixed block and the named strings of the
// file's first listed translation. A file without a resource, or one that cannot be read, gives empty
// strings and version numbers that are not valid; nothing is reported.
class TVersionInfoResource : public tk::Component
{
public:
    explicit TVersionInfoResource(tk::Component* owner = nullptr);
    ~TVersionInfoResource() override;

    const std::string& Filename() const { return _filename; }
    // Re-reads the data also when the name is unchanged: the file may have changed meanwhile.
    void SetFilename(const std::string& name);
    bool ForceEXE() const { return _forceExe; }
    void SetForceEXE(bool value);

    std::string CompanyName() const { return GetStringValue(pdCompanyName); }
    std::string FileDescription() const { return GetStringValue(pdFileDescription); }
    std::string InternalName() const { return GetStringValue(pdInternalName); }
    std::string LegalCopyright() const { return GetStringValue(pdLegalCopyright); }
    std::string LegalTrademarks() const { return GetStringValue(pdLegalTrademarks); }
    std::string OriginalFilename() const { return GetStringValue(pdOriginalFilename); }
    std::string ProductName() const { return GetStringValue(pdProductName); }
    std::string Comments() const { return GetStringValue(pdComments); }

    // The string of key index 0..10 in the current translation; empty for any other index, without
    // version data, or when the resource lacks it.
    std::string GetStringValue(int index) const;

    const TVersionNumberInformation& FileVersion() const { return _fileVersion; }
    const TVersionNumberInformation& ProductVersion() const { return _productVersion; }
    const TFixedFileVersionInfo& FixedInfo() const { return _fixed; }
    // Language and code page of each translation, eight upper-case hex digits ("040904E4").
    const std::vector<std::string>& Translations() const { return _translations; }
    int CurrentTranslation() const { return _currentTranslation; }

    tk::Label* VersionLabel() const { return _versionLabel; }
    void SetVersionLabel(tk::Label* label);
    tk::Label* CopyrightLabel() const { return _copyrightLabel; }
    void SetCopyrightLabel(tk::Label* label);
    tk::Label* DescriptionLabel() const { return _descriptionLabel; }
    void SetDescriptionLabel(tk::Label* label);
    tk::Label* ProductLabel() const { return _productLabel; }
    void SetProductLabel(tk::Label* label);
    tk::ListView* VersionListView() const { return _listView; }
    void SetVersionListView(tk::ListView* view);
    TPreDefs ShowResource() const { return _showResource; }
    void SetShowResource(TPreDefs members);

    // The rows a linked list view shows (key name, value), in display order.
    std::vector<std::pair<std::string, std::string>> DisplayRows() const;

    // A layout has finished loading the component: read the program's own resource.
    void Loaded() { ReadVersionInfo(); }
    // A linked label or list view is being freed: forget it.
    void Notification(tk::Component* removed) override;

    virtual std::string GetFilename() const;
    virtual void UpdateDisplay();
    virtual std::string GetBuildFlagsText() const;
    virtual void FillListView();
    virtual void ReadVersionInfo();

private:
    friend class TFixedFileVersionInfo;
    void Release();
    // Stores a link, watching the new target's destruction and no longer the old one's.
    template <class T>
    void Link(T*& field, T* target);

    std::vector<char> _data; // the whole resource; empty when there is none
    std::string _filename;
    std::vector<std::string> _translations;
    int _currentTranslation = 0;
    TFixedFileVersionInfo _fixed;
    bool _forceExe = false;
    TVersionNumberInformation _fileVersion;
    TVersionNumberInformation _productVersion;
    tk::Label* _versionLabel = nullptr;
    tk::ListView* _listView = nullptr;
    tk::Label* _descriptionLabel = nullptr;
    tk::Label* _copyrightLabel = nullptr;
    tk::Label* _productLabel = nullptr;
    TPreDefs _showResource = kAllPreDefs;
};
