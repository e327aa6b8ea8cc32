#pragma once
// The dialogs service: every modal dialog of the user interface (message boxes, confirmations, the
// multi-field input dialog, the open and save file dialogs) goes through the installed service, so
// that tests can install a scripted one (TScriptedDialogs) and never wait for a person.

#include <string>
#include <vector>

namespace tarvane {

// The answer to a confirmation; Cancel when the dialog was closed without Yes or No.
enum class TDialogAnswer { Yes, No, Cancel };
// The answer to the question whether to save unsaved changes.
enum class TSaveChangesAnswer { Save, Discard, Cancel };

struct TFileDialogOptions {
    std::string Title;
    // Pairs of description and pattern separated by "|": "Inventory (*.iff)|*.iff"; patterns of one
    // pair are separated by ";".
    std::string Filter;
    // Added to a typed name without extension: "*.iff", ".iff" or "iff".
    std::string DefaultExt;
    // The file name proposed at first.
    std::string FileName;
};

class TDialogService {
public:
    TDialogService() = default;
    virtual ~TDialogService() = default;
    TDialogService(const TDialogService&) = delete;
    TDialogService& operator=(const TDialogService&) = delete;

    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& AText) = 0;
    // An error message box (an error that reached the user).
    virtual void ShowError(const std::string& AText) = 0;
    // A question with the buttons Yes and No, Yes preselected.
    virtual TDialogAnswer Confirm(const std::string& AQuestion) = 0;
    // A question with the buttons Save, Discard and Cancel, Save preselected.
    virtual TSaveChangesAnswer ConfirmSaveChanges(const std::string& AQuestion) = 0;
    // A dialog with one labelled text field per prompt, filled from AValues (missing values are
    // empty), with OK and Cancel. True when closed with OK; AValues then holds one text per prompt.
    virtual bool InputQuery(const std::string& ACaption, const std::vector<std::string>& APrompts,
                            std::vector<std::string>& AValues) = 0;
    // File dialogs: true when the user chose a file, whose name AFileName then holds.
    virtual bool OpenFileName(const TFileDialogOptions& AOptions, std::string& AFileName) = 0;
    virtual bool SaveFileName(const TFileDialogOptions& AOptions, std::string& AFileName) = 0;
};

// The dialogs of the Qt toolkit, modal over the active window.
class TQtDialogService : public TDialogService {
public:
    void ShowMessage(const std::string& AText) override;
    void ShowError(const std::string& AText) override;
    TDialogAnswer Confirm(const std::string& AQuestion) override;
    TSaveChangesAnswer ConfirmSaveChanges(const std::string& AQuestion) override;
    bool InputQuery(const std::string& ACaption, const std::vector<std::string>& APrompts,
                    std::vector<std::string>& AValues) override;
    bool OpenFileName(const TFileDialogOptions& AOptions, std::string& AFileName) override;
    bool SaveFileName(const TFileDialogOptions& AOptions, std::string& AFileName) override;
};

// The installed service; the Qt dialogs when none is installed.
TDialogService& Dialogs();
// Installs AService (none reinstalls the Qt dialogs) and answers the service installed before (none
// for the Qt dialogs). The caller keeps ownership.
TDialogService* SetDialogs(TDialogService* AService);

// A filter of the "description|pattern" form as Qt writes it: "Inventory (*.iff)".
std::string QtFileFilter(const std::string& AFilter);

} // namespace tarvane
