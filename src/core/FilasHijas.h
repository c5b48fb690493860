#pragma once
// Child rows replaced in one transaction: a record's lines (the notes of a
// customer, one tab of the phone book, a document's lines) are saved by
// deleting every stored row of the group and appending the rows on screen.
// Both steps run in one transaction, so a failure half-way leaves the
// stored rows exactly as they were, and the failure is thrown to the caller.

#include "platform/dao/Dao.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <vector>

namespace brv {

// Column name and value.
using ValoresFila = QList<QPair<QString, QVariant>>;

// Deletes the rows of `tabla` whose columns equal the values of `grupo`
// (bound as parameters), then appends each of `filas` with the group's
// values added. Returns the number of rows written. Throws ErrorDao (or any
// error of the layer) with everything rolled back.
int ReemplazarFilasHijas(dao::Database& bd, const QString& tabla, const ValoresFila& grupo,
                         const std::vector<ValoresFila>& filas);

} // namespace brv
