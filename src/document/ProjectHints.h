#pragma once

// Update hints: the only messages between the views and the document. The
// document hands them on synchronously through CTARVIKDoc::UpdateHint.
enum ProjectHint : int {
    HINT_SELECTION_RESULTS = 1224,
    HINT_SELECTED_FAN_CHANGED = 1225,
    HINT_COMPARISON_CHANGED = 1227,
    HINT_RESET = 1228,
    HINT_SAVE_CONTROLS = 1232,
    HINT_TAB_INPUT = 1235,
    HINT_PRINT_SAVE_CHART = 1238,
    HINT_PRINT_SAVE_COMPARE = 1239,
    HINT_PRINT_SELECT_RESULT = 1240,
    HINT_PRINT_SAVE_NOISE = 1241,
    HINT_PRINT_ADD_CURRENT = 1242,
    HINT_PRINT_DATASHEET = 1243,
    HINT_MOTOR_RPM = 1244,       // while the motor-curve dialog iterates
    HINT_MOTOR_RPM_FINAL = 1245, // its final speed
    HINT_MOTOR_ACCEPTED = 1246,
    // A page stopped showing a fan (its row choice was cleared): the
    // commands that act on it look again.
    HINT_SHOWN_FAN_CLEARED = 1250,
    // The preferences were closed: the pages draw again with the colours,
    // chart switches and sound conditions a print now uses. (A new noise
    // distance or walls comes as the document's ProjectChange.)
    HINT_OPTIONS_CHANGED = 1252,
};

// The message from the document to the main frame (CTARVIKDoc::ProjectMessage).
constexpr int WM_PROJECT_MESSAGE = 1234;
// wParam of WM_PROJECT_MESSAGE asking for the cloud upload of the active
// project; any other wParam is a project year whose lock (lParam = project
// number) is to be released.
constexpr int PROJECT_MESSAGE_UPLOAD = 2;
