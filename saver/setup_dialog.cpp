// SCREENSAVERCONFIGUREDIALOG, the setup dialog (2003). It starts from what
// control.ini holds, keeps SaverSettings current as the user clicks, and at
// OK writes its seven keys; the dialogs it opens write their own.
#include "setup_dialog.h"

#include "change_password.h"
#include "dialog_help.h"
#include "entry.h"
#include "image_picker.h"
#include "modal_dialog.h"
#include "parameters_dialog.h"
#include "password_dialog_ids.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/resource.h"
#include "res/resource_ids.h"
#include "settings.h"
#include "setup_error.h"
#include "string_buffers.h"

namespace {

constexpr char kNoImageText[] = "No Image Selected! Please select an image or press Cancel to Quit";

// The logo and what draws it, held from initialisation to destruction.
struct SetupLogo {
    HBITMAP bitmap;
    HDC memory;
    HWND frame;
    HDC frameDc;
    RECT frameRect;
};

SetupLogo Logo;

void OpenLogo(HWND dialog) {
    Logo.frame = GetDlgItem(dialog, IDC_LOGO_FRAME);
    GetWindowRect(Logo.frame, &Logo.frameRect);
    Logo.bitmap = LoadBitmap(AppInstance, MAKEINTRESOURCE(IDB_LOGO));
    Logo.frameDc = GetDC(Logo.frame);
    Logo.memory = CreateCompatibleDC(Logo.frameDc);
}

// Copies the logo unscaled into the frame, as much of it as the frame measures.
void PaintLogo() {
    HGDIOBJ previous = SelectObject(Logo.memory, Logo.bitmap);
    if (!previous) return;
    BitBlt(Logo.frameDc, 0, 0, INT16(Logo.frameRect.right - Logo.frameRect.left),
           INT16(Logo.frameRect.bottom - Logo.frameRect.top), Logo.memory, 0, 0, SRCCOPY);
    SelectObject(Logo.memory, previous);
}

void CloseLogo() {
    DeleteDC(Logo.memory);
    ReleaseDC(Logo.frame, Logo.frameDc);
    DeleteObject(Logo.bitmap);
    Logo = SetupLogo();
}

// A stored flag counts as set whatever its nonzero value.
void ShowCheck(HWND dialog, INT16 id, bool checked) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The three movement boxes as one choice: only the box of moveType is
// checked (none for a value the dialog does not offer).
void ShowMovement(HWND dialog) {
    ShowCheck(dialog, IDC_FLOAT, SaverSettings.moveType == kMoveFloat);
    ShowCheck(dialog, IDC_RANDOM_POSITIONS, SaverSettings.moveType == kMoveRandomPositions);
    ShowCheck(dialog, IDC_PARADE, SaverSettings.moveType == kMoveParade);
}

void EnableSetPassword(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDC_SET_PASSWORD), SaverSettings.pwProtected); }

BOOL Initialise(HWND dialog) {
    OpenLogo(dialog);
    LoadStringResources();
    LoadSettings();
    SetDlgItemText(dialog, IDC_IMAGE_NAME, SaverExtension.currentImage);
    ShowCheck(dialog, IDC_PASSWORD_ENABLED, SaverSettings.pwProtected != 0);
    ShowCheck(dialog, IDC_CHANGE_IMAGES, SaverSettings.isMultipleFiles != 0);
    ShowMovement(dialog);
    ShowCheck(dialog, IDC_SCREEN_SPLITS, SaverSettings.intro != 0);
    ShowCheck(dialog, IDC_PROGRESSIVE_LOADS, SaverSettings.progressive != 0);
    EnableSetPassword(dialog);
    return TRUE;  // the focus goes to the first tab stop, OK
}

INT16 Toggled(INT16 flag) { return flag == 0 ? 1 : 0; }

void TogglePassword(HWND dialog) {
    SaverSettings.pwProtected = Toggled(SaverSettings.pwProtected);
    ShowCheck(dialog, IDC_PASSWORD_ENABLED, SaverSettings.pwProtected != 0);
    EnableSetPassword(dialog);
}

void ToggleChangeImages(HWND dialog) {
    SaverSettings.isMultipleFiles = Toggled(SaverSettings.isMultipleFiles);
    ShowCheck(dialog, IDC_CHANGE_IMAGES, SaverSettings.isMultipleFiles != 0);
}

void ChooseMovement(HWND dialog, INT16 moveType) {
    SaverSettings.moveType = moveType;
    ShowMovement(dialog);
}

// "&Set": the change-password dialog, whatever it ends with; then the focus
// goes back to OK.
void SetPassword(HWND dialog) {
    RunModalDialog(dialog, IDD_CHANGE_PASSWORD, DLGCHANGEPASSWORD);
    SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDOK).value, MAKELPARAM(TRUE, 0));
}

// "&Image": the picker; the name box shows "Current Image" afterwards,
// whether or not a file was picked.
void ChooseImage(HWND dialog) {
    ChooseImageFile(dialog);
    SetDlgItemText(dialog, IDC_IMAGE_NAME, SaverExtension.currentImage);
}

// The seven keys of this dialog, in their order; FALSE at the first that
// could not be written.
BOOL WriteSetupKeys() {
    const struct SaverSettings& s = SaverSettings;
    return WriteSetting(SettingsSection, PWProtectedKey, s.pwProtected) &&
           WriteSetting(SettingsSection, kIsMultipleFilesKey, s.isMultipleFiles) &&
           WriteSetting(SettingsSection, kMoveTypeKey, s.moveType) &&
           WriteSetting(SettingsSection, kIntroKey, s.intro) &&
           WriteSetting(SettingsSection, kProgressiveKey, s.progressive) &&
           WritePrivateProfileString(SettingsSection, kCurrentImageKey, SaverExtension.currentImage, SettingsFile) &&
           WritePrivateProfileString(SettingsSection, kCurrentDirectoryKey, SaverExtension.currentDirectory,
                                     SettingsFile);
}

// OK: the boxes that check themselves and the image name (whole) go into
// the record; without an image nothing is written and the dialog stays.
void Confirm(HWND dialog) {
    struct SaverSettings& s = SaverSettings;
    s.pwProtected = INT16(IsDlgButtonChecked(dialog, IDC_PASSWORD_ENABLED));
    s.progressive = INT16(IsDlgButtonChecked(dialog, IDC_PROGRESSIVE_LOADS));
    s.intro = INT16(IsDlgButtonChecked(dialog, IDC_SCREEN_SPLITS));
    char name[sizeof SaverExtension.currentImage];
    GetDlgItemText(dialog, IDC_IMAGE_NAME, name, INT16(sizeof name));
    SetCurrentImage(name);
    if (name[0] == '\0') {
        ShowSetupError(dialog, kNoImageText);
        return;
    }
    if (!WriteSetupKeys()) {
        ShowSettingsNotSaved(dialog);
        return;
    }
    EndDialog(dialog, 1);
}

void Command(HWND dialog, INT16 id) {
    switch (id) {
        case IDOK:
            Confirm(dialog);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        case IDC_PASSWORD_ENABLED:
            TogglePassword(dialog);
            break;
        case IDC_CHOOSE_IMAGE:
            ChooseImage(dialog);
            break;
        case IDC_SET_PASSWORD:
            SetPassword(dialog);
            break;
        case IDC_CHANGE_IMAGES:
            ToggleChangeImages(dialog);
            break;
        case IDC_FLOAT:
            ChooseMovement(dialog, kMoveFloat);
            break;
        case IDC_RANDOM_POSITIONS:
            ChooseMovement(dialog, kMoveRandomPositions);
            break;
        case IDC_PARADE:
            ChooseMovement(dialog, kMoveParade);
            break;
        case IDC_ADDITIONAL_PARAMETERS:
            RunModalDialog(dialog, IDD_PARAMETERS, ParametersDialogProc);
            break;
        default:
            break;  // the intro and progressive boxes check themselves and are read at OK
    }
}

}  // namespace

extern "C" BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            return Initialise(dialog);
        case WM_PAINT:
            PaintLogo();
            return FALSE;  // the dialog's own painting follows
        case WM_DESTROY:
            CloseLogo();
            return FALSE;
        case WM_COMMAND:
            Command(dialog, INT16(wParam));
            return TRUE;
        default:
            break;
    }
    if (!IsHelpMessage(msg)) return FALSE;
    ShowDialogHelp(dialog, kHelpContextSetup);
    return TRUE;
}
