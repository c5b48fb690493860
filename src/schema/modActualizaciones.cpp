/*
 * Runs the upgrade steps on the open company's file and records which are done.
 * ActualizarEstructuraBaseDatos() calls the step functions in a fixed order, and EjecutarPaso()
 * carries out one step: it asks for the step's row, runs the work and adds the row, on one
 * connection. Failures are turned into a report and a false result, so one failing step does not
 * stop the ones after it. The closing row is added when all steps answered true, and finding it
 * skips the whole run.
 */
#include "schema/modActualizaciones.h"

#include "core/DialogosComunes.h"
#include "core/ModGlobales.h"
#include "core/ModBasedatos.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "schema/Pasos.h"

#include <QCoreApplication>

namespace brv {
namespace {

// RegistrarIgual reports like PararConAviso; the other three modes go to the log.
bool avisaConCaja(ModoPaso modo)
{
    return modo == ModoPaso::PararConAviso || modo == ModoPaso::RegistrarIgual;
}

// Called from the handler of a failed step, after the wait window is hidden. It must not throw a
// std::exception while logging, or the driver would lose the remaining steps.
void informarFallo(const PasoActualizacion& paso, const std::exception& error)
{
    if (avisaConCaja(paso.modo)) {
        MostrarError(error);
        return;
    }
    QString detalle = QString::fromUtf8(error.what());
    // A numbered error is logged as its number, a blank and its description in place of the plain
    // what() text.
    if (const auto* n = dynamic_cast<const ErrorNumerado*>(&error))
        detalle = QString::number(n->numero()) + QStringLiteral(" ") + n->descripcion();
    try {
        EscribirLog(QStringLiteral("Actualización de la base de datos no completada:"), paso.nombre, detalle);
    } catch (const std::exception&) {
        // The log itself cannot be written: the step stays unrecorded and runs again.
    }
}

// Opens a new connection at each call, not exclusively; the caller closes it.
dao::Database abrirEmpresa()
{
    bool exclusivo = false;
    return abrirBaseDatos(FicheroEmpresa, exclusivo);
}

} // namespace

bool ControlarActualizacion(dao::Database& bd, const QString& nombre, bool pregunta)
{
    // With the question flag set nothing is written; without it the row is added with no check for
    // an existing one, so callers ask first.
    if (pregunta) {
        auto rs = abrirRecordset(bd, QStringLiteral("Select * From actualizaciones where [Numero Actualizacion] = ")
                                         + dao::Database::Quote(nombre));
        // An unreadable table is an error and not a "no": a "no" would make a step repeat work
        // that may already be done.
        if (!rs)
            throw dao::ErrorDao(dao::errTablaNoEncontrada,
                                QStringLiteral("No se puede leer la tabla 'actualizaciones'"));
        const bool hay = rs->RecordCount() > 0;
        rs->Close();
        return hay;
    }
    // The date is stored with time 0:00, so the row tells the day and not the hour.
    bd.Execute(QStringLiteral("INSERT INTO actualizaciones ([Numero Actualizacion],Fecha) VALUES (")
               + dao::Database::Quote(nombre) + QStringLiteral(",")
               + dao::Database::Quote(QDateTime(Hoy(), QTime(0, 0))) + QStringLiteral(")"));
    return true;
}

// For a caller without a connection, such as the driver's first question.
bool ControlarActualizacion(const QString& nombre, bool pregunta)
{
    dao::Database bd = abrirEmpresa();
    const bool r = ControlarActualizacion(bd, nombre, pregunta);
    bd.Close();
    return r;
}

bool EjecutarPaso(const PasoActualizacion& paso)
{
    // False here also keeps the driver from adding its closing row, so the steps are still pending
    // once a company is set.
    if (paso.requiereEmpresa && FicheroEmpresa.isEmpty())
        return false;
    bool registrado = false;
    bool espera = false;
    // Declared outside the try so that the code after the handler can still close it when the work
    // failed.
    dao::Database bd;
    try {
        bd = abrirEmpresa();
        if (ControlarActualizacion(bd, paso.nombre, true)) {
            bd.Close();
            return true;
        }
        if (!paso.mensajeEspera.isEmpty()) {
            MostrarMensajeEspera(paso.mensajeEspera);
            espera = true;
        }
        // Work and row share the transaction; an exception from either leaves through
        // Transaccion() and skips the line that sets the result.
        bd.Transaccion([&] {
            paso.trabajo(bd);
            ControlarActualizacion(bd, paso.nombre, false);
        });
        registrado = true;
    } catch (const std::exception& e) {
        // Hidden before the report, so that the wait window is not up together with an error box;
        // clearing the flag stops the second hide below.
        if (espera)
            OcultarMensajeEspera();
        espera = false;
        informarFallo(paso, e);
    }
    if (espera)
        OcultarMensajeEspera();
    // A failure while closing is dropped: the step's result is already settled by then.
    try {
        if (bd.isOpen())
            bd.Close();
    } catch (const std::exception&) {
    }
    // Lets pending events, such as repainting the progress, be handled between two steps.
    QCoreApplication::processEvents();
    return registrado;
}

void ActualizarEstructuraBaseDatos(const AvanceActualizacion& avance)
{
    try {
        // When the closing row is there, the function ends without a single call to the progress
        // function.
        if (ControlarActualizacion(kPasosCompletos, true))
            return;
    } catch (const std::exception&) {
        // Without a readable record every step reports its own failure below.
    }
    // The steps run from first to last in this order, and each answers true when its row is
    // recorded.
    static constexpr bool (*pasos[])() = {
        CamposFace,          comprueba_campos,       comprueba_alias,           comprueba_campos3,
        comprueba_campos4,   comprueba_campos6,      comprueba_campos7,         ControlAcceso,
        comprueba_contra2,   CamposTbai,             qrPerso,                   qrPerso2,
        CamposTbaiFinal,     crearAplazados,         compruebaHistoricoTbai,    crearHistoricoLey,
        comprueba_AmpliaRef, comprueba_CamposTbaiDatos, CamposTbaiFinalFactura, CamposNumeroTBAI,
        codigosBarras,       crearBaseHistoricoLog,  comprueba_LAF1,            comprueba_compuestoNue,
        compruLogUser,       indicesCaja,
        ampliaBarrasArticulos,
        crearFabricaciones,
        camposPropinaTickets,
        crearOfertasDescuentos,
        crearArticulosPorFamilias,
        cifrarCodigosFichaje,
        indicesEmpleados,
        vaciarContraEmpleados,
        ticketsFacturadoVacio,
        camposSegundaImpresora,
        crearRegistrosTbai,
        formaCobroRecibos,
        claseFacturaEfectos,
        camposRecibosPagos,
        cierreTickets,
        agendaHuecoUnico,
        indicesZonas,
        indicesRepresentantes,
        campoSuPedido,
        indicesCierres,
        campoSuNota,
        claseFacturaPagos,
        indicesTicketsCliente,
        indicesTicketsPuesto,
        indicesTicketsClienteCifras,
        remesasBancarias,
        camposRectificativasTbai,
    };
    const int total = int(std::size(pasos));
    bool todos = true;
    for (int i = 0; i < total; ++i) {
        if (avance)
            avance(i, total);
        // The step is called on the left of &&, so it runs even after an earlier one failed; the
        // other way round, the first false would skip all the rest.
        todos = pasos[i]() && todos;
    }
    // Every step recorded: later starts look at the record once instead of
    // once per step. A step that failed is left to run again next time.
    if (todos)
        EjecutarPaso({kPasosCompletos, ModoPaso::Seguir, true, [](dao::Database&) {}});
    // Reports the end as total of total, also when some steps failed.
    if (avance)
        avance(total, total);
}

} // namespace brv
