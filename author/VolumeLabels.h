#pragma once
// A disc's name as each file system holds it, made from the menu's Title (or the author's
// --label): cut and converted to what the naming scheme allows.
#include <string>

// ISO 9660's volume identifier: up to 32 of A-Z, 0-9 and "_" (letters with accents lose
// them; anything else becomes "_").
std::string IsoVolumeLabel(const std::string& Text);
// Joliet's (what Windows and most Linux desktops show of a disc): up to 16 UCS-2
// characters, as UTF-8; characters beyond UCS-2 and control characters become "_".
std::string JolietVolumeLabel(const std::string& Text);
// A FAT volume label: up to 11 characters of upper-case ASCII, blanks allowed, without the
// characters FAT forbids in names.
std::string FatVolumeLabel(const std::string& Text);
