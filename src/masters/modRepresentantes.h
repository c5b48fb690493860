#pragma once
// The sales agent record without its window: what the commission applies
// to, and the customers, documents and payments that carry an agent's code
// (so deleting the agent can say how many stay behind, still counting under
// the code).

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace brv {

inline const QString kTablaRepresentantes = QStringLiteral("Representantes");

// The entries of "Aplicar comisión a:", each the text stored: "Total" (a
// new agent's) and "Base Imponible".
const QStringList& EntradasAplicarComision();

// The customers and the documents of the open company that carry the
// agent's code, by kind (the kinds with none left out): customers first,
// then the sales documents in the order of the document kinds, then the
// payments to the agent.
std::vector<std::pair<QString, qint64>> UsosDelRepresentante(dao::Database& bd, qint32 representante);
// The warning under the delete question ("" when nothing carries the agent).
QString AvisoUsosRepresentante(const std::vector<std::pair<QString, qint64>>& usos);

} // namespace brv
