/*
 * Closes a till from an already computed list. CerrarCaja first refuses an unusable counted amount
 * or a list that cannot be closed, then runs the steps of a CorridaCierre inside one transaction.
 * The steps share the computed result, the options and the closing's number; historico() obtains
 * that number, so it has to run before the steps that stamp it on records and tickets. A row that
 * is no longer pending makes its step throw, which ends the whole run. Messages, summaries, the Z
 * report and the LROE batch wait until the transaction has succeeded.
 */
#include "cash/CerrarCaja.h"

#include "cash/ModeloCierreCaja.h"
#include "compliance/ServicioLroe.h"
#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <set>
#include <vector>

namespace brv {

// Fills only the fields that come from settings and rights. The counted cash, the employee, the
// title and imprimirZ stay as the caller set them.
void OpcionesCierre::leerAjustes()
{
    // Kept as text: turno() converts it later and leaves the shifts alone when it is not a number.
    turno = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoTurno"));
    empleadoTurno = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"));
    // Exactly "Si": any other spelling sends nothing.
    enviarSms = LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("EnvioDelSms")) == QLatin1String("Si") &&
                !ComprobarPermiso(UsuarioActual, QStringLiteral("C151"));
    enviarCorreo = LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("EnvioDelCorreo")) ==
                   QLatin1String("Si");
    lroe = LroeDeTicketsActivo();
}

namespace {
// Written by DocumentoCierreCaja and recognised by DiaCierreCajaDeDocumento, so both must use the
// same text. Changing it would leave tickets already stamped with the old prefix unrecognised. The
// trailing space belongs to it.
const QString kPrefijoCierreCaja = QStringLiteral("Cierre caja ");
} // namespace

QString DocumentoCierreCaja(const QDate& fecha) { return kPrefijoCierreCaja + FormatearValor(fecha); }

// Cuts the prefix off without parsing the rest as a date: "Cierre caja 18-12-2026" loses its first
// 12 characters and gives "18-12-2026". The comparison is case-sensitive.
QString DiaCierreCajaDeDocumento(const QString& documento)
{
    return documento.startsWith(kPrefijoCierreCaja) ? documento.mid(kPrefijoCierreCaja.size()).trimmed() : QString();
}

// The list of marks grows with the group: 3 tickets give "?,?,?", so the caller binds 3 + 3 = 6
// values. A count below 1 still gives one mark, so callers must pass at least 1.
QString SentenciaCierreTickets(int tickets)
{
    QString marcas = QStringLiteral("?");
    for (int i = 1; i < tickets; ++i)
        marcas += QStringLiteral(",?");
    // The till is compared as a value (+[Caja]), never looked up through the
    // till's index: that index would walk every ticket the till ever had
    // for each group, while the numbers find each ticket at once. A parked
    // ticket has not been paid: no closing takes it.
    return QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=True, [Documento]=?, [Historico]=? "
                          "WHERE +[Caja]=? AND [Facturado]=False AND ([Aplazado]=False OR [Aplazado] IS NULL) "
                          "AND [Numero] IN (%1)")
        .arg(marcas);
}

namespace {

// The tables of the money records of the list, by kind of row.
struct TablaRegistroCerrado {
    ClaseFilaCierre clase;
    const char* tabla;
    // The column that identifies one record in its table; the WHERE clause of the closing
    // statement uses it.
    const char* clave;
};
// Tickets are absent because tickets() closes them by group. A kind missing from this table would
// be listed and summed, but its records would never be stamped.
constexpr TablaRegistroCerrado kTablasCerradas[] = {
    {ClaseFilaCierre::ReciboCliente, "Recibos de Clientes", "Numero Recibo"},
    {ClaseFilaCierre::Ingreso, "Ingresos", "Numero Ingreso"},
    {ClaseFilaCierre::PagoProveedor, "Pagos a Proveedores", "Numero Pago"},
    {ClaseFilaCierre::PagoRepresentante, "Pagos a Representantes", "Numero Pago"},
    {ClaseFilaCierre::PagoEmpleado, "Pagos a Empleados", "Numero Pago"},
    {ClaseFilaCierre::Gasto, "Gastos", "Numero Gasto"},
    {ClaseFilaCierre::CobroNotaVenta, "Cobros de Notas de Venta", "Numero Cobro"},
    {ClaseFilaCierre::PagoNotaCompra, "Pagos de Notas de Compra", "Numero Pago"},
};

// The statement that closes one listed record of a table: its stamp, and
// where the table keeps them, its mark and the remark (conNota).
struct SentenciaCierreRegistro {
    QString sql;
    // Tells registros() whether the statement has the extra placeholder for the remark: four
    // values to bind when true, three when false.
    bool conNota = false;
};
// Reads the table's definition because not every table need have the mark or the remark. With
// both, "Gastos" gives SET [Historico]=?, [Facturado]=True, [Observaciones]=... & ? WHERE [Numero
// Gasto]=? AND [Caja]=? AND [Historico]=-1.
SentenciaCierreRegistro SentenciaRegistroCerrado(dao::Database& bd, const TablaRegistroCerrado& t)
{
    const QString tabla = QString::fromUtf8(t.tabla);
    const dao::TableDef def = bd.TableDefinition(tabla);
    SentenciaCierreRegistro s;
    s.sql = QStringLiteral("UPDATE [%1] SET [Historico]=?").arg(tabla);
    if (def.campo(QStringLiteral("Facturado")))
        s.sql += QStringLiteral(", [Facturado]=True");
    s.conNota = def.campo(QStringLiteral("Observaciones")) != nullptr;
    // The note is appended, so a remark already in the record is kept; Nz turns a null remark into
    // empty text first.
    if (s.conNota)
        s.sql += QStringLiteral(", [Observaciones]=Nz([Observaciones],'') & ?");
    // -1 is the stamp of a record that no closing has taken. Requiring it makes the update touch
    // no row when another closing got there first, which registros() detects by the row count.
    s.sql += QStringLiteral(" WHERE [%1]=? AND [Caja]=? AND [Historico]=-1").arg(QString::fromUtf8(t.clave));
    return s;
}

// Holds references to the caller's database, result and options, so it must not outlive the
// CerrarCaja call that creates it.
struct CorridaCierre {
    dao::Database& bd;
    const ResultadoCierreCaja& r;
    const OpcionesCierre& o;
    double importeCaja = 0;
    // Stays 0 until historico() sets it; registros() and tickets() write it into every row they
    // close.
    qint32 numero = 0;

    void historico()
    {
        const CifrasCierreCaja& c = r.cifras;
        // A missing ticket number becomes empty text, which NumeroDeRango reads back as no number.
        // A closing without card tickets therefore stores an empty card range instead of 0.
        const auto texto = [](const std::optional<qint32>& n) { return n ? QString::number(*n) : QString(); };
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Histórico Cierres Caja"), dao::dbOpenTable);
        rs.AddNew();
        // Read between AddNew and Update, while the new row is the current one; the later steps
        // need this number.
        numero = rs(QStringLiteral("Numero")).toInt();
        rs.setValue(QStringLiteral("Caja"), r.caja);
        rs.setValue(QStringLiteral("Fecha"), r.fecha.startOfDay());
        rs.setValue(QStringLiteral("Suma Tickets Efectivo"), c.SumaTicketsEfectivo);
        // Includes money records that were not taken in cash, since Calculo::registro adds them
        // here. The sums per kind below hold only the cash ones.
        rs.setValue(QStringLiteral("Suma Tickets Tarjeta"), c.SumaTicketsTarjeta);
        // The sum of each kind of money record in its own field.
        struct CampoSuma {
            ClaseFilaCierre clase;
            const char* campo;
        };
        constexpr CampoSuma sumas[kClasesRegistroCierre] = {
            {ClaseFilaCierre::ReciboCliente, "Suma Recibos Clientes"},
            {ClaseFilaCierre::Ingreso, "Suma Ingresos"},
            {ClaseFilaCierre::PagoProveedor, "Suma Pagos Proveed"},
            {ClaseFilaCierre::PagoRepresentante, "Suma Pagos Repre"},
            {ClaseFilaCierre::PagoEmpleado, "Suma Pagos Empleados"},
            {ClaseFilaCierre::Gasto, "Suma Gastos"},
            {ClaseFilaCierre::CobroNotaVenta, "Cobros N Venta"},
            {ClaseFilaCierre::PagoNotaCompra, "Pagos N Compra"}};
        // RegistroDeClase finds the position of each kind, so the order of the array above does
        // not matter.
        for (const CampoSuma& s : sumas)
            rs.setValue(QString::fromUtf8(s.campo), c.registros[RegistroDeClase(s.clase)].suma);
        rs.setValue(QStringLiteral("Saldo Inicial Caja"), c.SaldoInicial);
        rs.setValue(QStringLiteral("Total"), c.Total);
        rs.setValue(QStringLiteral("Importe caja"), importeCaja);
        rs.setValue(QStringLiteral("Empleado"), o.txtEmpleado);
        rs.setValue(QStringLiteral("Ticket Inicial Efectivo"), texto(c.PrimerTicketEfectivo));
        rs.setValue(QStringLiteral("Ticket Final Efectivo"), texto(c.UltimoTicketEfectivo));
        rs.setValue(QStringLiteral("Ticket Inicial Tarjeta"), texto(c.PrimerTicketTarjeta));
        rs.setValue(QStringLiteral("Ticket Final Tarjeta"), texto(c.UltimoTicketTarjeta));
        // These count rows of the list, not distinct tickets: a ticket split between cash and card
        // adds one to each. The card count also includes money records taken by card.
        rs.setValue(QStringLiteral("N Tickets Incluidos Efectivo"), QString::number(c.NumTicketsEfectivo));
        rs.setValue(QStringLiteral("N Tickets Incluidos Tarjeta"), QString::number(c.NumTicketsTarjeta));
        rs.Update();
        rs.Close();
    }

    void tickets()
    {
        // A ticket paid in splits is several rows of the list: closed once.
        // A parked one is left pending for the closing in which it is paid.
        std::set<qint32> unicos;
        for (const FilaCierreCaja& f : r.filas)
            if (f.clase == ClaseFilaCierre::Ticket && !f.aplazado)
                unicos.insert(f.numero);
        // The set hands the numbers over in ascending order, so the first and last of a group are
        // the true bounds quoted in the error below.
        const std::vector<qint32> numeros(unicos.begin(), unicos.end());
        const QString documento = DocumentoCierreCaja(r.fecha);
        // In groups: each statement closes a group of tickets still pending
        // and links exactly those; a group that finds one no longer pending
        // refuses the run.
        constexpr size_t kGrupo = 200;
        // 450 tickets make groups of 200, 200 and 50. When every listed ticket is parked the loop
        // does not run, and the closing is stored without closing a ticket.
        for (size_t desde = 0; desde < numeros.size(); desde += kGrupo) {
            const size_t n = std::min(kGrupo, numeros.size() - desde);
            QString marcas = QStringLiteral("?");
            for (size_t i = 1; i < n; ++i)
                marcas += QStringLiteral(",?");
            QVariantList grupo;
            for (size_t i = 0; i < n; ++i)
                grupo << numeros[desde + i];
            // The values follow the order of the placeholders in SentenciaCierreTickets: document,
            // closing number, till, then the ticket numbers.
            const long cerrados =
                bd.Execute(SentenciaCierreTickets(int(n)), QVariantList{documento, numero, r.caja} + grupo);
            if (cerrados != long(n))
                throw ErrorNumerado(3197, QStringLiteral("Un ticket del nº %1 al nº %2 ya no está pendiente de cierre en "
                                                         "la caja %3: vuelva a mostrar el cierre de caja.")
                                              .arg(numeros[desde])
                                              .arg(numeros[desde + n - 1])
                                              .arg(r.caja));
            // Runs after the count check, so its filter needs only the numbers: each one is known
            // to have just been closed. The document class is bound first because its mark stands
            // in the SELECT list, ahead of the numbers.
            bd.Execute(QStringLiteral("INSERT INTO [Tickets en Facturas de Venta] ([Numero Ticket], [Clase Documento]) "
                                      "SELECT [Numero], ? FROM [Cabecera Tickets de Venta] WHERE [Numero] IN (%1)")
                           .arg(marcas),
                       QVariantList{kClaseFacturaDefecto} + grupo);
        }
    }

    // Goes through the whole list once per table and closes the rows of that table's kind one at a
    // time, so an error can name the exact record.
    void registros()
    {
        const QString nota = QStringLiteral("  Incluido en cierre caja con fecha ") + r.TxtFecha;
        for (const TablaRegistroCerrado& t : kTablasCerradas) {
            std::optional<SentenciaCierreRegistro> s;
            for (const FilaCierreCaja& f : r.filas) {
                if (f.clase != t.clase)
                    continue;
                // Built at the first matching row and reused for the rest, so a table with no
                // listed record is not even looked up.
                if (!s)
                    s = SentenciaRegistroCerrado(bd, t);
                const QVariantList valores = s->conNota ? QVariantList{numero, nota, f.numero, r.caja}
                                                        : QVariantList{numero, f.numero, r.caja};
                // The key picks one record; any count other than 1 means it was already stamped,
                // is gone or belongs to another till.
                if (bd.Execute(s->sql, valores) != 1)
                    throw ErrorNumerado(3197, QStringLiteral("El registro nº %1 de «%2» ya no está pendiente de cierre "
                                                             "en la caja %3: vuelva a mostrar el cierre de caja.")
                                                  .arg(f.numero)
                                                  .arg(QString::fromUtf8(t.tabla))
                                                  .arg(r.caja));
            }
        }
    }

    void turno()
    {
        bool esNumero = false;
        const qint32 codigo = o.turno.trimmed().toInt(&esNumero);
        if (!esNumero)
            return; // no shift was ever opened here
        // Read once, so the date and the time stored come from the same instant even around
        // midnight.
        const QDateTime ahora = Ahora();
        // Unlike the other steps, this one does not check the number of rows, so a code that
        // matches no shift does not stop the closing.
        bd.Execute(QStringLiteral("UPDATE [Turnos] SET [Estado]='Cerrado', [Fecha]=?, [Hora]=?, [Empleado]=? "
                                  "WHERE [Codigo]=?"),
                   {ahora.date().startOfDay(), ahora,
                    o.empleadoTurno.isEmpty() ? QStringLiteral("0") : o.empleadoTurno, codigo});
    }
};

// Why the list cannot be closed as it stands; nothing when it can.
std::optional<QString> MotivoSinCierre(const ResultadoCierreCaja& r)
{
    // Checked first because the other modes can list tickets that are already closed, and only the
    // pending list goes through comprobaciones().
    if (r.modo != ModoCierreCaja::Pendientes)
        return QStringLiteral("La lista mostrada no es la de los tickets pendientes de la caja: no se puede cerrar.");
    // Set when the computation found no rows; it stopped there, so the flags below were never
    // filled in.
    if (!r.MensajeCierre.isEmpty())
        return r.MensajeCierre;
    // hayRegistros and totalesFinales show that the computation reached its later stages, and
    // cerrable that its checks passed. A list computed only in part is refused here.
    if (!r.cerrable || !r.hayRegistros || !r.totalesFinales)
        return r.avisos.isEmpty() ? QStringLiteral("La caja no se puede cerrar con estas cifras.")
                                  : r.avisos.join(QLatin1Char('\n'));
    return std::nullopt;
}

} // namespace

ResultadoCierre CerrarCaja(dao::Database& bd, const ModeloCierreCaja& modelo, const OpcionesCierre& o)
{
    const ResultadoCierreCaja& r = modelo.resultado();
    ResultadoCierre res;
    // The counted cash: a text without a digit (the prompt, nothing) counts
    // 0; one with digits must be an amount within bounds, or the closing
    // stops before anything is written.
    const std::optional<double> contado = LeerCifraTecleada(o.txtImporteCaja, ClaseCifra::Importe);
    if (const std::optional<QString> motivo = MotivoImporteContadoNoValido(o.txtImporteCaja)) {
        res.txtImporteCaja = o.txtImporteCaja;
        res.mensaje = *motivo + QStringLiteral(" La caja no se ha cerrado.");
        Mensaje(res.mensaje, Botones::Aceptar, Icono::Exclamacion, o.titulo);
        return res;
    }
    // From here on the box shows "0" when no amount was typed, even if the list is then refused,
    // matching the 0 that is stored.
    res.txtImporteCaja = contado ? o.txtImporteCaja : QStringLiteral("0");

    if (const std::optional<QString> motivo = MotivoSinCierre(r)) {
        res.mensaje = *motivo;
        Mensaje(res.mensaje, Botones::Aceptar, Icono::Exclamacion, o.titulo);
        return res;
    }

    CorridaCierre cierre{bd, r, o, contado.value_or(0)};
    try {
        // historico() must stay first, as it supplies the closing's number. The other three do not
        // depend on one another. An exception from any of them leaves the block and reaches the
        // catch below.
        bd.Transaccion([&] {
            cierre.historico();
            cierre.registros();
            cierre.turno();
            cierre.tickets();
        });
    } catch (const std::exception& e) {
        // ok stays false and NumeroCierre stays 0, even if historico() had already obtained a
        // number before the failure.
        res.mensaje = TextoError(NumeroError(e), DescripcionError(e));
        Mensaje(res.mensaje + QStringLiteral("\n\nLa caja no se ha cerrado y no se imprime el informe Z."),
                Botones::Aceptar, Icono::Critico, o.titulo);
        return res;
    }
    res.ok = true;
    res.NumeroCierre = cierre.numero;

    // The summary leaves now that the closing is stored: once, each when asked for.
    const DatosResumenCierre datos = DatosResumen(r, modelo.ajustes(), modelo.dual(), res.txtImporteCaja, o.txtEmpleado);
    // res.sms and res.correo stay without a value when not asked for, which tells the caller "not
    // due" apart from "tried and failed".
    if (o.enviarSms)
        res.sms = EnviarSmsCierre(datos);
    if (o.enviarCorreo) {
        res.correo = EnviarCorreoCierre(bd, datos);
        if (!res.correo->enviado) {
            // The closing is already stored, so a failure to write the log is only shown to the
            // user and the remaining steps go on.
            try {
                EscribirLog(QStringLiteral("Correo del cierre de caja no enviado:"), QString::number(res.NumeroCierre),
                            res.correo->descripcion);
            } catch (const std::exception& e) {
                MostrarError(e);
            }
        }
    }
    Mensaje(QStringLiteral("Proceso finalizado"), Botones::Aceptar, Icono::Informacion, o.titulo);
    // An empty function means no Z report was requested; calling it without this test would throw.
    if (o.imprimirZ)
        o.imprimirZ(res.NumeroCierre);
    if (o.lroe)
        ServicioLroeActual().prepararLore(true);
    return res;
}

} // namespace brv
