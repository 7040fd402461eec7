/*
 * Moves the saved choices between UserChoices and an IniFile by looping over kSettingsKeys, with
 * std::visit picking the handler for each field's type. setDefaults() has to run before
 * readSettings(), which falls back on what the choices already hold; run afterwards, it would
 * overwrite what was read.
 */
#include "SettingsKeys.h"

#include "IniFile.h"

namespace quorvane {
namespace {

// Joins several lambdas into one callable with an overload for each field type; without the using
// declaration the call would be ambiguous. A field type with no handler fails to compile.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// clang 14 does not yet deduce an aggregate's arguments by itself.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

void setDefaults(UserChoices& choices) {
    for (const SettingsKey& key : kSettingsKeys)
        std::visit(
            Overloaded{
                [&](ChoiceField<bool> flag) { flag(choices) = std::get<bool>(key.defaultValue); },
                [&](ChoiceField<int> number) { number(choices) = std::get<int>(key.defaultValue); },
                [&](ChoiceField<std::string> text) {
                    text(choices) = std::get<const char*>(key.defaultValue);
                },
            },
            key.field);
}

// Taken from the table readSettings() walks, so IniFile::loadKeys() given these names keeps the
// lines it asks for.
std::vector<std::string> settingsKeyNames() {
    std::vector<std::string> names;
    for (const SettingsKey& key : kSettingsKeys)
        names.emplace_back(key.key);
    return names;
}

void readSettings(const IniFile& file, UserChoices& choices) {
    for (const SettingsKey& key : kSettingsKeys)
        std::visit(Overloaded{
                       [&](ChoiceField<bool> flag) {
                           // A stored value of yes starts with no digit, so it reads as 0 and
                           // turns the flag off.
                           flag(choices) = file.GetProfileInt(kSettingsSection, key.key,
                                                              flag(choices) ? 1 : 0) != 0;
                       },
                       [&](ChoiceField<int> number) {
                           number(choices) =
                               file.GetProfileInt(kSettingsSection, key.key, number(choices));
                       },
                       [&](ChoiceField<std::string> text) {
                           // Unlike with a number, an empty value counts: Voice= clears the text,
                           // while Rate= keeps the current number.
                           text(choices) =
                               file.GetProfileString(kSettingsSection, key.key, text(choices));
                       },
                   },
                   key.field);
}

// Changes only the document in memory; IniFile::save() puts it on disk.
void writeSettings(IniFile& file, const UserChoices& choices) {
    // The fields are reached through a UserChoices that may change; a copy
    // keeps the caller's untouched.
    UserChoices values = choices;
    for (const SettingsKey& key : kSettingsKeys)
        std::visit(Overloaded{
                       [&](ChoiceField<bool> flag) {
                           file.WriteProfileInt(kSettingsSection, key.key, flag(values) ? 1 : 0);
                       },
                       [&](ChoiceField<int> number) {
                           file.WriteProfileInt(kSettingsSection, key.key, number(values));
                       },
                       [&](ChoiceField<std::string> text) {
                           file.WriteProfileString(kSettingsSection, key.key, text(values));
                       },
                   },
                   key.field);
}

} // namespace quorvane
