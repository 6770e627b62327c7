#pragma once
// The launcher window's layout, as its designer left it; applied when the window is made.

namespace MainWindowLayout {
constexpr int Left = 88;
constexpr int Top = 479;
constexpr int ClientWidth = 501;
constexpr int ClientHeight = 328;
constexpr const char* Caption = "Installer (Win95/NT)";
constexpr int LogoLeft = 4;
constexpr int LogoTop = 76;
constexpr int BannerLeft = 2;
constexpr int BannerTop = 2;
}  // namespace MainWindowLayout
