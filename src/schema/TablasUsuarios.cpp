// The users database "USUARIOS.MDB": one row per user with the password and
// one yes/no column per right code.

#include "schema/Esquema.h"

namespace brv::esquema {

// The list of right codes that decides which yes/no columns the users table gets. TablasUsuarios()
// adds one column for each entry, in this order, so a new code here becomes a new column and moves
// the mail columns behind it one place on. The command table's rights ("C11", "C41", "C141" and so
// on) are spelled the same way.
const QStringList& CodigosPermiso()
{
    // Built at the first call and shared from then on, so callers hold a reference to one list and
    // must not expect a copy of their own.
    static const QStringList codigos = {
        QStringLiteral("C11"),  QStringLiteral("C13"),  QStringLiteral("C22"),  QStringLiteral("C24"),
        QStringLiteral("C31"),  QStringLiteral("C41"),  QStringLiteral("C42"),  QStringLiteral("C43"),
        QStringLiteral("C44"),  QStringLiteral("C51"),  QStringLiteral("C52"),  QStringLiteral("C53"),
        QStringLiteral("C54"),  QStringLiteral("C61"),  QStringLiteral("C62"),  QStringLiteral("C63"),
        QStringLiteral("C64"),  QStringLiteral("C71"),  QStringLiteral("C72"),  QStringLiteral("C73"),
        QStringLiteral("C74"),  QStringLiteral("C81"),  QStringLiteral("C82"),  QStringLiteral("C83"),
        QStringLiteral("C84"),  QStringLiteral("C91"),  QStringLiteral("C92"),  QStringLiteral("C93"),
        QStringLiteral("C94"),  QStringLiteral("C101"), QStringLiteral("C111"), QStringLiteral("C121"),
        QStringLiteral("C131"), QStringLiteral("C132"), QStringLiteral("C133"), QStringLiteral("C134"),
        QStringLiteral("C141"), QStringLiteral("C151"), QStringLiteral("C153"), QStringLiteral("C161"),
        QStringLiteral("C162"), QStringLiteral("C163"), QStringLiteral("C164"),
    };
    return codigos;
}

std::vector<dao::TableDef> TablasUsuarios()
{
    // The key column refuses what its false flag rules out, unlike the two texts after it, which
    // leave that argument at its default.
    dao::TableDef usuarios = Tabla(QStringLiteral("Usuarios"),
                                   {
                                       Texto(QStringLiteral("Usuario"), 20, false),
                                       // Empty, or the salted hash of the password.
                                       Texto(QStringLiteral("Contraseña"), 128),
                                       Texto(QStringLiteral("Nombre"), 50),
                                   },
                                   {Clave(QStringLiteral("USU_USU"), {QStringLiteral("Usuario")})});
    // Each right starts as "No", so a row stored without naming a right does not grant it.
    for (const QString& codigo : CodigosPermiso())
        usuarios.Fields.push_back(ConDefecto(SiNo(codigo), QStringLiteral("No")));
    for (dao::Field f : {Texto(QStringLiteral("SMTP"), 50), Texto(QStringLiteral("USUARIO CORREO"), 50),
                         Texto(QStringLiteral("PASS CORREO"), 255), Texto(QStringLiteral("MAIL"), 200),
                         Entero(QStringLiteral("SSL")), Entero(QStringLiteral("AUTH")),
                         Largo(QStringLiteral("PUERTO"))})
        usuarios.Fields.push_back(f);
    // The columns pushed after Tabla() still need their place, so all are numbered again from the
    // vector's order. With 3 fixed columns, 43 rights and 7 mail columns, "Usuario" gets 0, "C11"
    // 3, "SMTP" 46 and "PUERTO" 52.
    for (size_t i = 0; i < usuarios.Fields.size(); ++i)
        usuarios.Fields[i].OrdinalPosition = int(i);
    return {usuarios};
}

} // namespace brv::esquema
