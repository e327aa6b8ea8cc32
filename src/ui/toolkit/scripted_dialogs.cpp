/*
 * Records each dialog call in FCalls and answers it from a queue for its kind, front first, filled
 * by the Answer and Cancel methods. When that queue is empty, the call is marked unanswered and
 * gets the result of a closed dialog. Open and save dialogs share one queue through FileName. The
 * constructor installs the object as the dialog service and the destructor puts back whatever was
 * installed before, so nested instances must be destroyed in reverse order of creation.
 */
#include "ui/toolkit/scripted_dialogs.h"

#include <algorithm>

namespace tarvane {

TScriptedDialogs::TScriptedDialogs() : FPrevious(SetDialogs(this)) {}

TScriptedDialogs::~TScriptedDialogs() {
    SetDialogs(FPrevious);
}

std::vector<std::string> TScriptedDialogs::Texts(TKind AKind) const {
    std::vector<std::string> texts;
    for (const TCall& call : FCalls)
        if (call.Kind == AKind)
            texts.push_back(call.Text);
    return texts;
}

int TScriptedDialogs::Unanswered() const {
    // Only calls that met an empty queue count; a Cancel queued with CancelInput or
    // CancelFileDialog counts as answered.
    return static_cast<int>(
        std::count_if(FCalls.begin(), FCalls.end(), [](const TCall& ACall) { return !ACall.Answered; }));
}

int TScriptedDialogs::Unused() const {
    // Queued cancellations count as unused answers too, so every Answer or Cancel call adds one
    // until a dialog takes it.
    return static_cast<int>(FConfirmAnswers.size() + FSaveChangesAnswers.size() + FInputAnswers.size() +
                            FFileAnswers.size());
}

// Clears the record and every queue; the double stays installed.
void TScriptedDialogs::Reset() {
    FCalls.clear();
    FConfirmAnswers.clear();
    FSaveChangesAnswers.clear();
    FInputAnswers.clear();
    FFileAnswers.clear();
}

void TScriptedDialogs::ShowMessage(const std::string& AText) {
    FCalls.push_back({TKind::Message, AText, {}, {}});
}

void TScriptedDialogs::ShowError(const std::string& AText) {
    FCalls.push_back({TKind::Error, AText, {}, {}});
}

TDialogAnswer TScriptedDialogs::Confirm(const std::string& AQuestion) {
    FCalls.push_back({TKind::Confirm, AQuestion, {}, {}});
    if (FConfirmAnswers.empty()) {
        FCalls.back().Answered = false;
        return TDialogAnswer::Cancel;
    }
    const TDialogAnswer answer = FConfirmAnswers.front();
    FConfirmAnswers.pop_front();
    return answer;
}

TSaveChangesAnswer TScriptedDialogs::ConfirmSaveChanges(const std::string& AQuestion) {
    FCalls.push_back({TKind::SaveChanges, AQuestion, {}, {}});
    if (FSaveChangesAnswers.empty()) {
        FCalls.back().Answered = false;
        return TSaveChangesAnswer::Cancel;
    }
    const TSaveChangesAnswer answer = FSaveChangesAnswers.front();
    FSaveChangesAnswers.pop_front();
    return answer;
}

bool TScriptedDialogs::InputQuery(const std::string& ACaption, const std::vector<std::string>& APrompts,
                                  std::vector<std::string>& AValues) {
    FCalls.push_back({TKind::Input, ACaption, APrompts, AValues});
    if (FInputAnswers.empty()) {
        FCalls.back().Answered = false;
        return false;
    }
    std::optional<std::vector<std::string>> answer = std::move(FInputAnswers.front());
    FInputAnswers.pop_front();
    // A queued Cancel is used up and leaves AValues as it was.
    if (!answer)
        return false;
    // The result has exactly one value per prompt: the scripted text first, then the value passed
    // in, then empty. With three prompts, answer {"a"} and AValues {"x", "y"}, AValues becomes
    // {"a", "y", ""}.
    std::vector<std::string> values(APrompts.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i < answer->size() ? (*answer)[i] : (i < AValues.size() ? AValues[i] : std::string());
    AValues = std::move(values);
    return true;
}

bool TScriptedDialogs::OpenFileName(const TFileDialogOptions& AOptions, std::string& AFileName) {
    return FileName(TKind::OpenFile, AOptions, AFileName);
}

bool TScriptedDialogs::SaveFileName(const TFileDialogOptions& AOptions, std::string& AFileName) {
    return FileName(TKind::SaveFile, AOptions, AFileName);
}

bool TScriptedDialogs::FileName(TKind AKind, const TFileDialogOptions& AOptions, std::string& AFileName) {
    FCalls.push_back({AKind, AOptions.Title, {AOptions.Filter, AOptions.DefaultExt, AOptions.FileName}, {}});
    if (FFileAnswers.empty()) {
        FCalls.back().Answered = false;
        return false;
    }
    std::optional<std::string> answer = std::move(FFileAnswers.front());
    FFileAnswers.pop_front();
    if (!answer)
        return false;
    // AFileName changes only on a scripted name; on a Cancel or an empty queue it keeps the
    // proposed name passed in.
    AFileName = std::move(*answer);
    return true;
}

} // namespace tarvane
