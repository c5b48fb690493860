#pragma once
// The phone book: the salon's own contacts in table "Telefonos" of the
// agenda database "AGENDA.MDB", kept in twelve tabs by initial letters.
// An entry's place on screen is its tab (`Letra`, "0" to "11") and its row
// in that tab's grid (`Linea`, 1 to 50).

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brv {

inline constexpr int kPestanasTelefonos = 12;
inline constexpr int kFilasTelefonos = 50;
inline const QString kBaseAgenda = QStringLiteral("AGENDA.MDB");

struct EntradaTelefono {
    int Linea = 0;
    QString Nombre;
    QString Telefono;
    QString Correo;
};

// The captions of the twelve tabs, "&A-B" to "&Y-Z".
QStringList TitulosPestanasTelefonos();

// The agenda database of the data folder; throws when it cannot be opened.
dao::Database AbrirBaseAgenda();

// The stored entries of one tab, in row order.
std::vector<EntradaTelefono> LeerTelefonos(dao::Database& agenda, int letra);

// Rewrites one tab from the rows on screen (row i of `filas` is `Linea`
// i + 1): the stored entries of the tab are deleted and every row with a
// phone number is appended, in one transaction. A row without a phone is not
// stored. Throws, with the stored tab unchanged, when the write fails.
int GuardarTelefonos(dao::Database& agenda, int letra, const std::vector<EntradaTelefono>& filas);

} // namespace brv
