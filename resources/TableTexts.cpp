// SPDX-License-Identifier: MIT
#include "resources/TableTexts.h"

#include <QCoreApplication>

namespace qm::resources {

QString DialogText(const char* text)
{
    return QCoreApplication::translate("DialogTemplate", text);
}

QString MenuText(const char* text)
{
    return QCoreApplication::translate("MenuTables", text);
}

} // namespace qm::resources
