#include "core/ModUsuarios.h"

#include "core/AyudasDao.h"
#include "core/Contrasenas.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"

namespace brv {

namespace {

// The users database opened and the table positioned on the key, for one call.
struct Busqueda {
    dao::Database bd;
    dao::Recordset rs;
    bool encontrado = false;

    Busqueda(const QString& tabla, const QVariant& clave)
    {
        bd = dao::Database::OpenDatabase(QString::fromLatin1(kBaseUsuarios), false, false,
                                         QStringLiteral(";PWD=") + ClaveBaseUsuarios);
        rs = bd.OpenRecordset(tabla, dao::dbOpenTable);
        rs.setIndex(0);
        rs.Seek(QStringLiteral("="), clave);
        encontrado = !rs.NoMatch();
    }
    ~Busqueda() { detalle::CerrarSinError(rs, &bd); }
    Busqueda(const Busqueda&) = delete;
    Busqueda& operator=(const Busqueda&) = delete;
};

// Writes to the action log that a password kept in the clear could not be
// stored hashed; neither the password nor its hash is written.
void registrarFalloCifrado(const QString& usuario, const std::exception& error)
{
    try {
        RegistrarFallo(QStringLiteral("Contraseña en claro sin cifrar, se cifrará en la próxima entrada:"), usuario, error);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace

QString TextoSinPermiso(const QString& usuario)
{
    return QStringLiteral("El usuario actual ") + usuario + QStringLiteral(" no tiene acceso a esta opción.");
}

bool ComprobarPermiso(const QString& usuario, const QString& codigo)
{
    try {
        Busqueda b(QStringLiteral("Usuarios"), usuario);
        if (!b.encontrado)
            return false;
        return detalle::ValorRequerido(b.rs, codigo).toBool();
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

bool ExisteClaveUsuarios(const QString& tabla, const QVariant& clave)
{
    try {
        Busqueda b(tabla, clave);
        return b.encontrado;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

bool ComprobarClaveUsuario(const QString& usuario)
{
    try {
        Busqueda b(QStringLiteral("Usuarios"), usuario);
        if (!b.encontrado)
            return false;
        const QVariant valor = b.rs(QStringLiteral("Contraseña"));
        const QString almacenada = valor.isNull() ? QString() : valor.toString();
        if (almacenada.isEmpty())
            return true;
        const QString pregunta = QStringLiteral("Introduzca la contraseña para el usuario ")
                                 + b.rs(QStringLiteral("Usuario")).toString() + QLatin1Char(':');
        for (;;) {
            // "Cancelar" gives up without a message; the close box gives the
            // empty answer, which is checked like any other (and is wrong,
            // since this user has a password).
            const RespuestaDialogo respuesta =
                MostrarDialogo(PeticionDialogo::Texto(pregunta, TituloAplicacion(), QString(), true));
            if (respuesta.boton == Respuesta::Cancelar)
                return false;
            const QString tecleada = respuesta.boton == Respuesta::Cerrar ? QString() : respuesta.texto;
            if (ContrasenaCorrecta(almacenada, tecleada)) {
                if (!EsContrasenaCifrada(almacenada)) {
                    // Kept in the clear by an earlier version: store the hash now.
                    // A failure here does not keep the user out; it goes to the
                    // log, and the password, still in the clear, is stored
                    // hashed at the next log-in.
                    try {
                        b.rs.Edit();
                        b.rs.setValue(QStringLiteral("Contraseña"), CifrarContrasena(tecleada));
                        b.rs.Update();
                    } catch (const std::exception& e) {
                        if (b.rs.EditMode() != 0)
                            b.rs.CancelUpdate();
                        registrarFalloCifrado(usuario, e);
                    }
                }
                return true;
            }
            Mensaje(QStringLiteral("Contraseña de usuario incorrecta."), Botones::Aceptar, Icono::Informacion,
                    QStringLiteral("Contraseña Incorrecta"));
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

} // namespace brv
