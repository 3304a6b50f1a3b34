/*
 * Looks up and marks tutorial entries by a linear search on their type, where a missing entry
 * means not completed.
 */
#include "game/core/CommonData.h"

#include <utility>

namespace tumblix {

const TutorialInfoData* CommonData::GetTutorialInfo(TutorialType tutorialType) const {
    for (const auto& info : tutorialInfoList) {
        if (info.tutorialType == tutorialType) return &info;
    }
    return nullptr;
}

// Reuses the const search; casting const away is valid because this object is not const here.
TutorialInfoData* CommonData::GetTutorialInfo(TutorialType tutorialType) {
    return const_cast<TutorialInfoData*>(std::as_const(*this).GetTutorialInfo(tutorialType));
}

bool CommonData::IsTutorialCompleted(TutorialType tutorialType) const {
    const TutorialInfoData* info = GetTutorialInfo(tutorialType);
    return info != nullptr && info->isCompleted;
}

void CommonData::CompleteTutorial(TutorialType tutorialType) {
    TutorialInfoData* info = GetTutorialInfo(tutorialType);
    if (info == nullptr) {
        tutorialInfoList.push_back({.tutorialType = tutorialType});
        // Taken after the insertion, which can move the entries.
        info = &tutorialInfoList.back();
    }
    info->isCompleted = true;
}

}  // namespace tumblix
