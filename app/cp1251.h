// Conversion between the core's Windows-1251 bytes and Qt's strings, used only where text
// enters or leaves a widget. It reads the core's code page table (files/utf8.h), so the window
// and the exports take every byte for the same character.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velmora {

QString FromCp1251(std::string_view bytes);
// A character that Windows-1251 cannot hold becomes '?'.
std::string ToCp1251(const QString& text);
// Whether every character of `text` has a Windows-1251 byte (so ToCp1251 changes none to '?').
bool Cp1251CanHold(const QString& text);

}  // namespace velmora
