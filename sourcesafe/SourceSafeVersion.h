// SPDX-License-Identifier: MIT
// SourceSafeVersion: one entry of an item's version collection, as SourceSafe presents it.
#pragma once

#include "common/OleDate.h"

#include <QString>

namespace qm::sourcesafe {

struct SourceSafeVersion
{
    QString User;
    int VersionNumber = 0;
    // English action text: "Created a.txt", "Checked in $/Proj", "Labeled 'Build 100'", ...
    QString Action;
    // The time as the writing machine's wall clock showed it.
    OleDate Date;
    QString Comment;
    QString Label;
    QString LabelComment;
};

} // namespace qm::sourcesafe
