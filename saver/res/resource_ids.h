// The numbers of the program's resources and of the controls its dialog
// procedures address.
#pragma once

#include "platform/types.h"

// The saver's class icon, also the setup dialog's.
inline constexpr UINT IDI_SAVER = 100;
// The logo drawn into the setup dialog's frame: 300 x 44 pixels, 16 colours.
inline constexpr UINT IDB_LOGO = 105;

// The setup dialog and its controls, in tab order.
inline constexpr UINT IDD_SETUP = 2003;
inline constexpr INT16 IDC_IMAGE_NAME = 1002;
inline constexpr INT16 IDC_CHOOSE_IMAGE = 1003;
inline constexpr INT16 IDC_CHANGE_IMAGES = 1004;
inline constexpr INT16 IDC_FLOAT = 1005;
inline constexpr INT16 IDC_RANDOM_POSITIONS = 1006;
inline constexpr INT16 IDC_PARADE = 1007;
inline constexpr INT16 IDC_ADDITIONAL_PARAMETERS = 1008;
inline constexpr INT16 IDC_PASSWORD_ENABLED = 108;
inline constexpr INT16 IDC_SET_PASSWORD = 109;
inline constexpr INT16 IDC_SCREEN_SPLITS = 1022;
inline constexpr INT16 IDC_LOGO_FRAME = 1026;
inline constexpr INT16 IDC_PROGRESSIVE_LOADS = 1027;

// The additional parameters dialog and its controls.
inline constexpr UINT IDD_PARAMETERS = 102;
inline constexpr INT16 IDC_PAUSE_TIME = 1015;
inline constexpr INT16 IDC_STEP = 1019;
inline constexpr INT16 IDC_AFTER_ELAPSED_TIME = 1012;
inline constexpr INT16 IDC_CHANGE_TIME = 1013;
inline constexpr INT16 IDC_EACH_INSTANCE = 1014;
inline constexpr INT16 IDC_CHANGE_IMAGE_GROUP = 1018;
inline constexpr INT16 IDC_MINUTES_LABEL = 1017;
inline constexpr INT16 IDC_MS_LABEL = 1016;
inline constexpr INT16 IDC_STEP_LABEL = 1020;
inline constexpr INT16 IDC_PIXELS_LABEL = 1021;
inline constexpr INT16 IDC_MAXIMUM_X = 1028;
inline constexpr INT16 IDC_MAXIMUM_Y = 1029;
inline constexpr INT16 IDC_STRETCH_TO_MAX = 1030;

// Controls that no procedure addresses.
inline constexpr INT16 IDC_UNNAMED = -1;
