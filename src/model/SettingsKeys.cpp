#include "SettingsKeys.h"

#include "IniFile.h"

namespace quorvane {
namespace {

template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// clang 14 does not yet deduce an aggregate's arguments by itself.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

void readSettings(const IniFile& file, SavedSettings& settings) {
    for (const SettingsKey& key : kSettingsKeys)
        std::visit(Overloaded{
                       [&](bool SavedSettings::*flag) {
                           settings.*flag = file.GetProfileInt(kSettingsSection, key.key,
                                                               settings.*flag ? 1 : 0) != 0;
                       },
                       [&](int SavedSettings::*number) {
                           settings.*number =
                               file.GetProfileInt(kSettingsSection, key.key, settings.*number);
                       },
                       [&](std::string SavedSettings::*text) {
                           settings.*text =
                               file.GetProfileString(kSettingsSection, key.key, settings.*text);
                       },
                   },
                   key.member);
}

void writeSettings(IniFile& file, const SavedSettings& settings) {
    for (const SettingsKey& key : kSettingsKeys)
        std::visit(Overloaded{
                       [&](bool SavedSettings::*flag) {
                           file.WriteProfileInt(kSettingsSection, key.key, settings.*flag ? 1 : 0);
                       },
                       [&](int SavedSettings::*number) {
                           file.WriteProfileInt(kSettingsSection, key.key, settings.*number);
                       },
                       [&](std::string SavedSettings::*text) {
                           file.WriteProfileString(kSettingsSection, key.key, settings.*text);
                       },
                   },
                   key.member);
}

} // namespace quorvane
