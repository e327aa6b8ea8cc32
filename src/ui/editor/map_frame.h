#pragma once
// TTarvaneInventoryMapFrame: the base of the two frames that edit one of an entry's maps (parameters,
// translations) as a key / value grid: row i shows one pair, in the map's enumeration order.

#include "ui/editor/list_frame.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvane {

class TTarvaneInventoryMapFrame : public TTarvaneInventoryListFrame {
    Q_OBJECT

public:
    // The texts of one frame.
    struct TTexts {
        const char* Header;
        const char* AddCaption;
        const char* KeyPrompt;
        const char* KeyDefault;
        const char* ValuePrompt;
        const char* RemoveQuestion;
        const char* ClearQuestion;
    };
    using TPairs = std::vector<std::pair<std::string, std::string>>;

    void Btn_AddClick() override;
    void Btn_RemoveClick() override;
    void Btn_ClearClick() override;
    void Btn_RefreshClick() override;
    void GridEditingDone() override;

protected:
    TTarvaneInventoryMapFrame(QWidget* AOwner, const TTexts& ATexts);

    // ---- the map of the frame's entry; called only while the frame holds an entry ----
    virtual bool HasItem() const = 0;
    // The pairs as texts, in enumeration order.
    virtual TPairs MapPairs() const = 0;
    virtual void MapClear() = 0;
    // Replaces the map's pairs by APairs, added one by one with the map's add operation; raises the
    // map's duplicate-key error at a key met twice, and then leaves the map as it was.
    virtual void MapReplace(const TPairs& APairs) = 0;
    virtual void MapAddOrSet(const std::string& AKey, const std::string& AValue) = 0;
    virtual void MapRemove(const std::string& AKey) = 0;

    // Load and apply of the frame's entry, which the frame's own load and apply set beforehand unless
    // FIsUpdating was set (they are dropped then).
    void LoadMap();
    void ApplyMap();
    // The frame's add, remove and clear: change the map, reload and raise OnChanged.
    void AddPair(const std::string& AKey, const std::string& AValue);
    void RemovePair(const std::string& AKey);
    void ClearAllPairs();

private:
    const TTexts& FTexts;
};

} // namespace tarvane
