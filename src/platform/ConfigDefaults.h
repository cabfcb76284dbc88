#pragma once

// Built-in values of the start-up settings. They are defaults only: the brand
// file and the settings may replace them, and no code prints or logs the pass
// phrases or passwords.
struct ConfigDefaults {
    // Decrypts the brand file, its logo and icon, and the main configuration
    // file unless the brand file names another phrase.
    static constexpr const char* kBuiltInPassPhrase = "514072QwmzhtbvnaKp268xreqo";
    // Decrypts the fan-data workbook DATA.def.
    static constexpr const char* kWorkbookPassPhrase = "73k8m6p01tw9xq2ybv7713zc25";
    // Passwords of the machines and prices databases.
    static constexpr const char* kPswMacchine = "B5k772Qny";
    static constexpr const char* kPswPrezzi = "TwX81?6Md";

    static constexpr const char* kCfgFileName = "fan.cfg";
    static constexpr const char* kRegKey = "Selvadon";
    static constexpr const char* kManufacturer = "Brisanto";
};
