#pragma once

// Command ids of the main window. The standard file and application commands
// keep their long-standing numbers, so settings that store command ids (the
// quick-access bar) stay valid.
namespace CommandIds {
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePrint = 57607;
constexpr int kFilePrintPreview = 57609;
constexpr int kEditUndo = 57643;
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kKuliExport = 102;
constexpr int kErpCalculation = 103;
constexpr int kFileOpenRemote = 40960;
constexpr int kOptions = 32856;
constexpr int kWindowManager = 32825;
constexpr int kMdiNewVertGroup = 32851;
constexpr int kMdiNewHorzGroup = 32852;
constexpr int kMdiMovePrevGroup = 32853;
constexpr int kMdiCancel = 32854;
constexpr int kMdiMoveNextGroup = 32855;
constexpr int kCaptionBar = 32816;
constexpr int kStatusManufacturer = 32857;
constexpr int kStatusWebAddress = 32858;
constexpr int kStatusBar = 59393;
constexpr int kRibbonBar = 59398;
} // namespace CommandIds
