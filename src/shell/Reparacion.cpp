/*
 * Asks for confirmation, closes the open company database and has the data layer repair its file,
 * then tells the user the outcome; true is returned only after a repair that raised no error.
 */
#include "shell/Reparacion.h"

#include "core/Dialogos.h"
#include "core/DialogosComunes.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "platform/dao/Dao.h"

#include <QCoreApplication>

namespace brv {

bool repararBD(const QString& tituloVentana)
{
    if (Mensaje(QStringLiteral("Este proceso puede llevar varios minutos.") + QLatin1Char('\n')
                    + QStringLiteral("¿Quiere realmente reparar la Base de Datos?"),
                Botones::SiNoCancelar, Icono::Pregunta, tituloVentana)
        != Respuesta::Si)
        return false;
    if (FicheroEmpresa.isEmpty()) {
        Mensaje(QStringLiteral("No hay ninguna empresa abierta."), Botones::Aceptar, Icono::Exclamacion);
        return false;
    }
    MostrarMensajeEspera(QStringLiteral("Reparando Base de Datos."));
    QString fallo;
    try {
        // Closed first so that this program does not hold the file during the repair. It is not
        // reopened here.
        if (BaseDatosEmpresaAbierta.isOpen())
            BaseDatosEmpresaAbierta.Close();
        QCoreApplication::processEvents();
        dao::Database::RepairDatabase(FicheroEmpresa, RutaEnDatos(kFicheroReparacion));
    } catch (const std::exception& e) {
        // Only the text is kept for now, so that success and failure both pass through hiding the
        // wait message before a box appears.
        fallo = DescripcionError(e);
    }
    OcultarMensajeEspera();
    if (!fallo.isEmpty()) {
        Mensaje(QStringLiteral("No se ha podido reparar la base de datos: ") + fallo + QStringLiteral(".")
                    + QLatin1Char('\n') + QStringLiteral("La base de datos de la empresa sigue como estaba."),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    Mensaje(QStringLiteral("La base de datos se reparó con éxito."), Botones::Aceptar, Icono::Informacion);
    return true;
}

} // namespace brv
