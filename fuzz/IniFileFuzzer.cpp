// Loads arbitrary settings files, reads and writes keys, saves and reloads.
#include "FuzzSupport.h"

#include "model/IniFile.h"
#include "common/TextEncoding.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

using namespace quorvane;

namespace {

constexpr const char* kSection = "Settings";

std::string trimmedBlanks(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What GetProfileString gives back after WriteProfileString(value).
std::string storedForm(std::string value) {
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    return trimmedBlanks(value);
}

// A key the file format can hold: one that no reader would take for a
// comment, a section or part of a value.
bool isPlainKey(std::string key) {
    if (key.empty() || key.find_first_of("=[];\r\n") != std::string::npos ||
        trimmedBlanks(key) != key)
        return false;
    // Names match without regard to case; the fixed keys are written after it.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return key != "name" && key != "rate";
}

struct Written {
    std::string key;
    std::string value;
    int rate;
};

// Text that is not UTF-8 is taken as Windows-1252 when read, so after a
// reload only UTF-8 comes back byte for byte.
void checkReadsBack(const IniFile& file, const Written& written, bool reloaded) {
    const char* when = reloaded ? "saved keys read back" : "written keys read back";
    fuzz::require(file.GetProfileString(kSection, "Name", "") == storedForm(written.value), when);
    fuzz::require(file.GetProfileInt(kSection, "Rate", written.rate ^ 1) == written.rate, when);
    if (isPlainKey(written.key) && (!reloaded || isValidUtf8(written.key)))
        fuzz::require(file.GetProfileString(kSection, written.key, "") == storedForm(written.value),
                      when);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string contents = input.ConsumeRandomLengthString(4096);
    const std::string section = input.ConsumeRandomLengthString(16);
    Written written;
    written.key = input.ConsumeRandomLengthString(16);
    written.rate = input.ConsumeIntegral<int>();
    written.value = input.ConsumeRemainingBytesAsString();

    const auto path = fuzz::scratch().write("Quorvane.ini", contents);
    IniFile file = IniFile::load(path);
    file.GetProfileString(section, written.key, "default");
    file.GetProfileInt(section, written.key, 7);

    if (isPlainKey(written.key))
        file.WriteProfileString(kSection, written.key, written.value);
    file.WriteProfileString(kSection, "Name", written.value);
    file.WriteProfileInt(kSection, "Rate", written.rate);
    checkReadsBack(file, written, false);

    file.save();
    if (isValidUtf8(written.value))
        checkReadsBack(IniFile::load(path), written, true);
    return 0;
}
