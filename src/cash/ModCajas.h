#pragma once
// The tills: the table, the code that may never be deleted, and how many
// cash documents still carry a till's code (told before a till is deleted,
// because those documents keep the code of a till that no longer exists).

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

namespace brv {

inline const QString kTablaCajas = QStringLiteral("Cajas");
// Till 0 is the till of every document that names none; it is never deleted.
inline constexpr qint32 kCajaProtegida = 0;

// The tables of the cash documents of a till, each with the till's code in [Caja].
const QStringList& TablasDocumentosCaja();

// How many cash documents carry the till, over every table above that the
// company database holds. Errors reach the caller.
qint64 DocumentosDeCaja(dao::Database& bd, qint32 caja);

// The till's name, or the " ¡¡ NO EXISTE !! " mark when there is no such till.
QString NombreCaja(qint32 caja);

// The warning added under the delete question of a till that documents
// carry; "" when none does.
QString AvisoCajaConDocumentos(qint64 documentos);

} // namespace brv
