/*
 * Issues a bank remittance in three steps: the receipts are claimed in one transaction together
 * with a row marked as in progress, the file is written, and the receipts are marked and the row
 * closed. A lock file beside the company file makes runs wait for each other. A run that stops
 * midway leaves its row in progress, and the next run settles it through revisar, which compares
 * the file on disk with the digest stored at the claim. The lock has to be taken before revisar,
 * and revisar has to run before new receipts are claimed.
 */
#include "treasury/EmisionRemesa.h"

#include "cash/ModIngresosGastos.h"
#include "core/LimitesValores.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "platform/CerrojoProceso.h"
#include "platform/Errores.h"
#include "treasury/RecibosPagos.h"
#include "treasury/Sepa1914.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brv {

namespace {

const QString kTablaRemesas = QStringLiteral("Remesas Bancarias");
// Another remittance holds the lock for longer than a run takes.
constexpr int kErrorEnCurso = 3006;
// A run holds the lock for its writes alone, never while a question is
// asked: a few seconds cover the longest file.
constexpr int kEsperaCerrojoMs = 15000;
// The wait in use, which FijarEsperaRemesas can change; the constant above stays as the default.
int esperaCerrojoMs = kEsperaCerrojoMs;

std::function<void(EtapaRemesa)>& etapaRemesa()
{
    // Empty until FijarEtapaRemesa sets it.
    static std::function<void(EtapaRemesa)> etapa;
    return etapa;
}

void avisarEtapa(EtapaRemesa e)
{
    // Calling an empty std::function throws, so stages are announced only when somebody listens.
    if (etapaRemesa())
        etapaRemesa()(e);
}

QString huella(const QByteArray& bytes)
{
    // Lower-case hexadecimal text. The same form is stored in [Huella] and compared in revisar, so
    // a change here would stop rows left in progress from matching their files.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString nativo(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

void tomarCerrojo(CerrojoProceso& cerrojo)
{
    switch (cerrojo.tomar(esperaCerrojoMs)) {
    case CerrojoProceso::Resultado::Tomado:
        return;
    case CerrojoProceso::Resultado::Ocupado:
        throw ErrorNumerado(kErrorEnCurso, QStringLiteral("Otra remesa se está generando en este momento (en esta "
                                                          "ventana, en otra o en otro puesto); espere a que termine "
                                                          "y vuelva a procesar."));
    // Leaves the switch for the throw below it, which names the lock file that could not be
    // created.
    case CerrojoProceso::Resultado::SinAcceso:
        break;
    }
    throw ErrorNumerado(75, QStringLiteral("No se puede crear el fichero %1, con el que las remesas se esperan unas a "
                                           "otras: revise la carpeta de datos.")
                                .arg(nativo(cerrojo.ruta())));
}

bool cerradoEnCaja(const QVariant& historico)
{
    // A null counts as not closed, like kMovimientoAbierto.
    return !historico.isNull() && historico.toInt() != kMovimientoAbierto;
}

// The note of a remittance that stopped with no whole file of it found.
QString notaRemesaInterrumpida(const QDate& fechaCobro, const QString& fichero)
{
    return QStringLiteral("Remesa interrumpida del día: ") + fechaCobro.toString(QStringLiteral("dd-MM-yyyy"))
           + QStringLiteral(" Con el nombre de fichero: '") + fichero
           + QStringLiteral("' (no consta que el fichero llegara a generarse: compruebe con el banco si se cobró)");
}

// The receipts the remittance holds go to "Remesa" (one a cash closing
// counted keeps its state) with the note; the remittance to `situacion`.
void marcarRecibos(dao::Database& bd, qint32 remesa, const QString& nota, const QString& situacion)
{
    // The notes and the situation change in one transaction. If it fails, the row keeps its
    // earlier situation and the marking can be repeated without adding the note twice.
    bd.Transaccion([&] {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Remesa] = ? ORDER BY [Numero Recibo]"),
            {remesa}, dao::dbOpenDynaset);
        for (; !rs.Eof(); rs.MoveNext()) {
            rs.Edit();
            if (!cerradoEnCaja(rs(QStringLiteral("Historico"))))
                rs.setValue(QStringLiteral("Estado"), kEstadoRemesa);
            // The note is added behind the existing observations, and also to receipts whose state
            // is kept.
            rs.setValue(QStringLiteral("Observaciones"), FormatearValor(rs(QStringLiteral("Observaciones"))) + nota);
            rs.Update();
        }
        rs.Close();
        bd.Execute(QStringLiteral("UPDATE [Remesas Bancarias] SET [Situacion] = ? WHERE [Numero] = ?"),
                   {situacion, remesa});
    });
}

// Settles the remittances left "En curso"; the caller holds the lock, so
// none of them is running.
std::vector<RemesaInterrumpida> revisar(dao::Database& bd)
{
    struct Fila {
        qint32 numero;
        QString fichero, huella;
        QDate fechaCobro;
    };
    // The rows are collected before any is settled, because settling changes [Situacion], the
    // column this query filters by.
    std::vector<Fila> filas;
    bd.CadaFila(QStringLiteral("SELECT [Numero], [Fichero], [Fecha Cobro], [Huella] FROM [Remesas Bancarias] "
                               "WHERE [Situacion] = ? ORDER BY [Numero]"),
                {kRemesaEnCurso}, [&filas](const dao::FilaLeida& f) {
                    // The digest is column 3 and the collection date column 2, while Fila declares
                    // them the other way round, hence the crossed indexes.
                    filas.push_back({f.value(0).toInt(), f.value(1).toString(), f.value(3).toString(),
                                     f.value(2).toDate()});
                });
    std::vector<RemesaInterrumpida> r;
    for (const Fila& f : filas) {
        RemesaInterrumpida x;
        x.numero = f.numero;
        x.fichero = f.fichero;
        x.fechaCobro = f.fechaCobro;
        // These numbers serve the report to the user; marcarRecibos finds the receipts again by
        // remittance number.
        bd.CadaFila(QStringLiteral("SELECT [Numero Recibo] FROM [Recibos de Clientes] WHERE [Numero Remesa] = ? "
                                   "ORDER BY [Numero Recibo]"),
                    {f.numero}, [&x](const dao::FilaLeida& l) { x.recibos << FormatearValor(l.value(0)); });
        // The file stands whole when it holds the very bytes its run wrote;
        // one of the same name written since is another file.
        QFile fichero(f.fichero);
        // A file that is missing or cannot be opened counts as not whole, just like one whose
        // bytes differ.
        x.ficheroEntero = fichero.open(QIODevice::ReadOnly) && huella(fichero.readAll()) == f.huella;
        fichero.close();
        const QString nombre = QFileInfo(f.fichero).fileName();
        // Either branch takes the row out of the in-progress situation, so the next check does not
        // find it again. A whole file is finished as its own run would have done.
        if (x.ficheroEntero)
            marcarRecibos(bd, f.numero, NotaRemesa(f.fechaCobro, nombre), kRemesaGenerada);
        else
            marcarRecibos(bd, f.numero, notaRemesaInterrumpida(f.fechaCobro, nombre), kRemesaInterrumpida);
        r.push_back(std::move(x));
    }
    return r;
}

// A receipt as the run takes it: what it was held by before.
struct ReciboTomado {
    QString numero;
    // The remittance number the receipt had before the claim, possibly null; soltar writes it back
    // if the file fails.
    QVariant anterior;
};

// What the bank file was built from that the receipt no longer holds: its
// amount, its account, its customer or its due date as the list read them
// (SeleccionarRecibosRemesa), named; empty when the file debits it as it is.
QStringList cambiosDesdeLaLista(const dao::FilaLeida& f, const ReciboRemesa& r)
{
    QStringList cambios;
    // A null currency is read as 2 before it is compared with the list's value.
    const int moneda = f.value(3).isNull() ? 2 : f.value(3).toInt();
    if (f.value(2).toDouble() != r.importe || moneda != r.Moneda)
        cambios << QStringLiteral("el importe");
    // The order must follow columns 4 to 8 of the SELECT in motivoNoTomar, as the loop pairs them
    // by position.
    const QString cuenta[] = {r.Entidad, r.Sucursal, r.DC, r.Cuenta, r.IBAN};
    for (int i = 0; i < 5; ++i)
        if (FormatearValor(f.value(4 + i)) != cuenta[i]) {
            cambios << QStringLiteral("la cuenta");
            // One differing part is enough, so the account is named once however many parts
            // changed.
            break;
        }
    if (FormatearValor(f.value(9)) != r.Cliente)
        cambios << QStringLiteral("el cliente");
    if (FormatearValor(f.value(10)) != r.Vencimiento)
        cambios << QStringLiteral("el vencimiento");
    return cambios;
}

// Why a marked receipt may not be taken ("" when it may), read inside the
// taking transaction.
QString motivoNoTomar(dao::Database& bd, const ReciboRemesa& r, QVariant& anterior)
{
    // The reasons are tried in order: the receipt is gone, another remittance holds it, its state
    // changed, its contents changed. Only the first that applies is told.
    const QString recibo = QStringLiteral("Recibo %1: ").arg(r.NumeroRecibo);
    QString estado;
    QStringList cambios;
    bool existe = false;
    bd.PrimeraFila(QStringLiteral("SELECT [Estado], [Numero Remesa], [Importe], [Moneda], [Entidad], [Sucursal], [DC], "
                                  "[Cuenta], [IBAN], [Cliente], [Vencimiento] FROM [Recibos de Clientes] "
                                  "WHERE [Numero Recibo] = ?"),
                   {ConvertirTextoALong(r.NumeroRecibo)}, [&](const dao::FilaLeida& f) {
                       existe = true;
                       estado = FormatearValor(f.value(0));
                       // Handed back to the caller, who needs it to undo the claim.
                       anterior = f.value(1);
                       cambios = cambiosDesdeLaLista(f, r);
                   });
    if (!existe)
        return recibo + QStringLiteral("ya no existe.");
    if (const QString motivo = MotivoReciboEnRemesa(bd, anterior, estado); !motivo.isEmpty())
        return recibo + motivo;
    if (estado != r.Estado)
        return recibo + QStringLiteral("ha cambiado desde que se mostró la lista (ahora está en estado %1); vuelva a "
                                       "mostrarla.")
                            .arg(estado.isEmpty() ? QStringLiteral("vacío") : estado);
    // The file debits what the list showed: a receipt edited since would
    // be collected for what it no longer says.
    if (!cambios.isEmpty()) {
        // Joins the names as a Spanish list: amount, account and due date give "el importe, la
        // cuenta y el vencimiento", and a single change stands alone.
        const QString ultimo = cambios.takeLast();
        const QString que = cambios.isEmpty() ? ultimo : cambios.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
        return recibo + QStringLiteral("ha cambiado desde que se mostró la lista (%1); vuelva a mostrarla.").arg(que);
    }
    return QString();
}

// Gives the receipts back to what held them before, and forgets the
// remittance: its file was not written.
void soltar(dao::Database& bd, qint32 remesa, const std::vector<ReciboTomado>& tomados)
{
    bd.Transaccion([&] {
        // The last condition limits the update to receipts this remittance still holds.
        for (const ReciboTomado& t : tomados)
            bd.Execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Numero Remesa] = ? WHERE [Numero Recibo] = ? "
                                      "AND [Numero Remesa] = ?"),
                       {t.anterior, ConvertirTextoALong(t.numero), remesa});
        // With the row gone, a later check has nothing of this run to settle.
        bd.Execute(QStringLiteral("DELETE FROM [Remesas Bancarias] WHERE [Numero] = ?"), {remesa});
    });
}

} // namespace

QString MotivoReciboEnRemesa(dao::Database& bd, const QVariant& remesa, const QString& estado)
{
    // Null and 0 both mean that no remittance holds the receipt.
    if (remesa.isNull() || remesa.toInt() == 0)
        return QString();
    // Both stay empty when the remittance has no row, and then the receipt's state decides.
    QString situacion, fichero;
    bd.PrimeraFila(QStringLiteral("SELECT [Situacion], [Fichero] FROM [Remesas Bancarias] WHERE [Numero] = ?"),
                   {remesa.toInt()}, [&](const dao::FilaLeida& f) {
                       situacion = f.value(0).toString();
                       fichero = nativo(f.value(1).toString());
                   });
    // Asked before the Pendiente test, so a receipt now being sent is refused even if its state
    // was put back meanwhile.
    if (situacion == kRemesaEnCurso)
        return QStringLiteral("lo está enviando otra remesa, la del fichero %1.").arg(fichero);
    // Put back in "Pendiente" by the user: to be collected again.
    if (estado == kEstadoPendiente)
        return QString();
    return (situacion == kRemesaInterrumpida
                ? QStringLiteral("su remesa, la del fichero %1, se interrumpió sin que conste el fichero; compruebe "
                                 "con el banco si se cobró y, para cobrarlo otra vez, póngalo antes en Pendiente en "
                                 "la ventana de recibos.")
                : QStringLiteral("ya está en el fichero %1; para cobrarlo otra vez, póngalo antes en Pendiente en la "
                                 "ventana de recibos."))
        .arg(fichero);
}

QString CerrojoRemesas(dao::Database& bd)
{
    const QFileInfo base(bd.Name());
    // For a company file "datos/empresa.mdb" this gives "datos/REMESAS-empresa.LCK". The name
    // derives from the database, so runs on the same file meet at the same lock and other
    // companies use their own.
    return base.dir().filePath(QStringLiteral("REMESAS-") + base.completeBaseName() + QStringLiteral(".LCK"));
}

void FijarEtapaRemesa(std::function<void(EtapaRemesa)> etapa)
{
    etapaRemesa() = std::move(etapa);
}

void FijarEsperaRemesas(int milisegundos)
{
    // A negative value restores the default; 0 is kept as given.
    esperaCerrojoMs = milisegundos < 0 ? kEsperaCerrojoMs : milisegundos;
}

QString TextoRemesasInterrumpidas(const std::vector<RemesaInterrumpida>& remesas)
{
    QStringList partes;
    for (const RemesaInterrumpida& r : remesas) {
        const QString recibos = r.recibos.isEmpty() ? QStringLiteral("ninguno") : r.recibos.join(QStringLiteral(", "));
        partes << (r.ficheroEntero
                       ? QStringLiteral("La remesa del fichero %1 se interrumpió después de generar el fichero; sus "
                                        "recibos quedan en estado Remesa, como incluidos en él. Recibos: %2.")
                       : QStringLiteral("La remesa del fichero %1 se interrumpió y no consta que el fichero llegara a "
                                        "generarse. Sus recibos no se envían otra vez y quedan en estado Remesa: "
                                        "compruebe con el banco si se cobraron y, para cobrarlos de nuevo, póngalos "
                                        "en Pendiente en la ventana de recibos. Recibos: %2."))
                      .arg(nativo(r.fichero), recibos);
    }
    // One paragraph per remittance, parted by a blank line; an empty list gives an empty text.
    return partes.join(QStringLiteral("\n\n"));
}

std::vector<RemesaInterrumpida> RevisarRemesasInterrumpidas(dao::Database& bd)
{
    CerrojoProceso cerrojo(CerrojoRemesas(bd));
    // Without the lock, a remittance still running elsewhere would look like an interrupted one.
    tomarCerrojo(cerrojo);
    return revisar(bd);
}

ResultadoRemesa EmitirRemesa(dao::Database& bd, const ListaRecibosRemesa& marcados, const QByteArray& bytes,
                             const QString& ruta, const QDate& fechaCobro)
{
    // The name and path are checked before the lock and the first write, so a refusal here leaves
    // nothing to undo.
    const QString nombre = QFileInfo(ruta).fileName();
    if (const QString motivo = MotivoNombreFicheroNoValido(nombre); !motivo.isEmpty())
        throw DatoNoValido(motivo);
    ExigirTexto(ruta, QStringLiteral("La carpeta del fichero"));

    ResultadoRemesa r;
    CerrojoProceso cerrojo(CerrojoRemesas(bd));
    tomarCerrojo(cerrojo);
    // Settled before the claim, so receipts of a stopped run are judged by its final situation;
    // otherwise they would be refused as being sent by another remittance.
    r.interrumpidas = revisar(bd);

    // 1. The receipts taken for this file, or none.
    std::vector<ReciboTomado> tomados;
    // Gives the new remittance number, or 0 when nothing was claimed; numbering starts at 1, so
    // the two cannot be confused.
    const qint32 numero = bd.Transaccion([&]() -> qint32 {
        tomados.clear();
        for (const ReciboRemesa& m : marcados) {
            QVariant anterior;
            // Refusals are collected instead of stopping at the first, so the user sees them
            // together.
            if (const QString motivo = motivoNoTomar(bd, m, anterior); !motivo.isEmpty())
                r.rechazos << motivo;
            tomados.push_back({m.NumeroRecibo, anterior});
        }
        // One refused receipt cancels the whole claim, before anything has been written.
        if (!r.rechazos.isEmpty())
            return 0;
        // A highest number of 41 gives 42. On an empty table Max is null, which reads as 0 and
        // gives 1. The lock keeps two runs from taking the same number.
        qint32 n = 1;
        bd.PrimeraFila(QStringLiteral("SELECT Max([Numero]) FROM [Remesas Bancarias]"), {},
                       [&n](const dao::FilaLeida& f) { n = f.value(0).toInt() + 1; });
        // The digest is stored before the file exists, which lets revisar tell later whether the
        // file was completed.
        bd.Execute(QStringLiteral("INSERT INTO [Remesas Bancarias] ([Numero], [Fichero], [Fecha], [Fecha Cobro], "
                                  "[Huella], [Situacion]) VALUES (?, ?, ?, ?, ?, ?)"),
                   {n, ruta, Ahora(), QDateTime(fechaCobro, QTime(0, 0)), huella(bytes), kRemesaEnCurso});
        // Only the remittance number is set here; the state and the note wait until the file is in
        // place.
        for (const ReciboTomado& t : tomados)
            bd.Execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Numero Remesa] = ? WHERE [Numero Recibo] = ?"),
                       {n, ConvertirTextoALong(t.numero)});
        return n;
    });
    // The result carries the refusals, along with any interrupted remittances settled on the way.
    if (numero == 0)
        return r;
    avisarEtapa(EtapaRemesa::Reclamada);

    // 2. The file, whole, in its place.
    try {
        GuardarFicheroBanco(ruta, bytes);
    } catch (...) {
        // A failure while releasing is caught here so that it does not replace the error of the
        // file, which is raised again below.
        try {
            soltar(bd, numero, tomados);
        } catch (const std::exception&) {
            // The receipts stay taken for a file that is not there: the
            // next remittance finds it so and tells it.
        }
        throw;
    }
    // Set only once the file is in place, so a failed write does not get this far.
    r.numero = numero;
    avisarEtapa(EtapaRemesa::FicheroPuesto);

    // 3. Its receipts marked with its name.
    try {
        // A failure here is returned as text and not thrown, since the file already exists and can
        // be sent. The row stays in progress, and the next check finds the matching digest and
        // completes the marks.
        marcarRecibos(bd, numero, NotaRemesa(fechaCobro, nombre), kRemesaGenerada);
        r.marcada = true;
    } catch (const ErrorNumerado& e) {
        r.errorMarcas = e.descripcion();
    } catch (const std::exception&) {
        r.errorMarcas = QStringLiteral("la base de datos de la empresa no ha respondido");
    }
    return r;
}

void MarcarRemesaPagada(dao::Database& bd, qint32 remesa)
{
    bd.Transaccion([&] {
        // Only receipts still in the remittance state and not counted by a cash closing become
        // paid; one put back to Pendiente keeps its state. The null test matches cerradoEnCaja.
        bd.Execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Estado] = ? WHERE [Numero Remesa] = ? AND "
                                  "[Estado] = ? AND ([Historico] IS NULL OR [Historico] = ?)"),
                   {kEstadoPagado, remesa, kEstadoRemesa, kMovimientoAbierto});
    });
}

} // namespace brv
