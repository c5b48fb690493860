#pragma once
// The further families of an article, besides its own (table `Articulos
// por Familias`): read with their names, checked (a whole number, an
// existing family, no family twice, not the article's own) and replaced in
// one transaction. The ticket screen also shows the article under each.

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brv {

inline const QString kTablaArticulosPorFamilias = QStringLiteral("Articulos por Familias");

struct FamiliaExtra {
    qint32 codigo = 0;
    QString nombre; // "" when no family has the code
};

// The article's further families, by code.
std::vector<FamiliaExtra> LeerFamiliasArticulo(dao::Database& bd, const QString& referencia);

// Why the codes typed in the grid cannot be stored (the first fault found,
// naming its row); "" when they can. Empty rows are skipped.
QString MotivoFamiliasRechazadas(dao::Database& bd, const QString& referencia, const QStringList& codigos);

// Checks the codes and replaces the article's rows by them in one
// transaction. Gives the refusal ("" when stored); nothing is written then.
// A database error rolls everything back and is thrown.
QString GuardarFamiliasArticulo(dao::Database& bd, const QString& referencia, const QStringList& codigos);

} // namespace brv
