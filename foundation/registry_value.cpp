#include "foundation/registry_value.h"

#include "foundation/text_helpers.h"
#include "toolkit/ansi_text.h"

namespace
{

// Most values fit at the first try; a larger one is read again at its size.
constexpr size_t kFirstTry = 1024;

bool IsTextKind(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

} // namespace

bool QueryRegValue(HKEY key, const char* name, DWORD& type, std::string& data)
{
    // The wide call, and the texts converted here: the 8-bit call gives a letter outside the code page as a
    // look-alike ("C:\App" for "C:\Āpp"), which names another file; tk::WideToAnsi gives "?".
    std::wstring wideName;
    if (name && *name)
    {
        wideName = tk::AnsiToWide(name);
        if (wideName.empty())
            return false;
    }
    // Wide units, so that the texts are aligned; bytes of other kinds are taken as they stand.
    wchar_t first[kFirstTry];
    std::wstring larger;
    wchar_t* buffer = first;
    DWORD room = sizeof first;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        DWORD got = room;
        const LONG result = RegQueryValueExW(key, name ? wideName.c_str() : nullptr, nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer), &got);
        if (result == ERROR_SUCCESS)
        {
            // As the 8-bit call converts a text: every whole unit, NULs included.
            if (IsTextKind(type))
                tk::WideToAnsi(std::wstring_view(buffer, got / sizeof(wchar_t)), data);
            else
                data.assign(reinterpret_cast<const char*>(buffer), got);
            return true;
        }
        if (result != ERROR_MORE_DATA)
            break;
        larger.resize(got / sizeof(wchar_t) + 1);
        buffer = larger.data();
        room = static_cast<DWORD>(larger.size() * sizeof(wchar_t));
    }
    data.clear();
    return false;
}

RegValue DecodeRegValue(DWORD type, std::string_view data)
{
    RegValue value;
    value.size = data.size();
    switch (type)
    {
    case REG_SZ:
        value.kind = RegValueKind::Text;
        value.text = data.substr(0, data.find('\0'));
        return value;
    case REG_BINARY:
        if (data.size() > 4)
        {
            value.kind = RegValueKind::Other;
            return value;
        }
        [[fallthrough]];
    case REG_DWORD:
        value.kind = RegValueKind::Number;
        for (size_t i = 0; i < data.size() && i < 4; ++i)
            value.number |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
        return value;
    default:
        value.kind = RegValueKind::Other;
        return value;
    }
}

std::string RegValueText(const RegValue& value)
{
    switch (value.kind)
    {
    case RegValueKind::Text:
        return std::string(value.text);
    case RegValueKind::Number:
        return IntToStr(static_cast<int32_t>(value.number));
    default:
        return std::string();
    }
}

bool RegValueInt(const RegValue& value, int32_t& number)
{
    switch (value.kind)
    {
    case RegValueKind::Number:
        number = static_cast<int32_t>(value.number);
        return true;
    case RegValueKind::Text:
        return TryStrToInt(std::string(value.text), number);
    default:
        return false;
    }
}

void ReadRegValueText(HKEY key, const char* name, std::string& out)
{
    DWORD type = REG_NONE;
    if (!QueryRegValue(key, name, type, out))
        return;
    const RegValue value = DecodeRegValue(type, out);
    // A text is the front of the bytes read, so it stays where it is.
    if (value.kind == RegValueKind::Text)
        out.resize(value.text.size());
    else
        out = RegValueText(value);
}
