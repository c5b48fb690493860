/*
 * Turns a range of customer receipts into a direct-debit file of fixed-length records and saves it
 * in a folder. EscribirDiscoNorma19 gathers the account to credit and the request's filters into
 * an EntradaNorma19, then hands it to ConstruirFicheroNorma19, which reads the database and
 * returns either the finished records or the reasons for refusing them. The records are held in
 * memory until the whole range has been checked, so one bad receipt stops the file before anything
 * reaches the disk. The caller must look at the error list before it saves.
 */
#include "treasury/Norma19.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "treasury/CuentaBancaria.h"
#include "treasury/EmisionRemesa.h"
#include "treasury/Remesa.h"
#include "treasury/RegistroBanco.h"
#include "treasury/Sepa1914.h"

namespace brv {

namespace {

constexpr qint64 kMaximoImporteNorma19 = 9999999999LL; // ten digits
constexpr qint32 kMaximoClienteNorma19 = 999999;       // six digits

// One of the four prompts of the account credited: its question and the
// digits its answer must have.
struct PreguntaCuenta {
    // Decoded with QString::fromUtf8, so the accented text has to be stored as UTF-8.
    const char* texto;
    int cifras;
};
// The order matters: the answers are kept by the same index, and both the check-digit test and the
// copy into EntradaNorma19 read them by position.
constexpr PreguntaCuenta kPreguntas[] = {
    {"Introduzca los 4 dígitos de la entidad: ", 4},
    {"Introduzca los 4 dígitos de la sucursal: ", 4},
    {"Introduzca los 2 dígitos del dígito de control: ", 2},
    {"Introduzca los 10 dígitos del número de cuenta: ", 10},
};

} // namespace

QString IdentificadorPresentadorNorma19(const QString& nif)
{
    // The zeros follow the tax number directly and the blanks come last: "B12345678" gives
    // "B12345678000", while a seven-character "1234567" gives "1234567000" and two blanks.
    return (nif.left(9) + QStringLiteral("000")).leftJustified(12, QLatin1Char(' '));
}

FicheroNorma19 ConstruirFicheroNorma19(dao::Database& bd, const EntradaNorma19& e)
{
    FicheroNorma19 f;
    dao::Recordset empresa =
        bd.OpenRecordset(QStringLiteral("SELECT [Nombre], [NIF] FROM [Datos Empresa]"), dao::dbOpenForwardOnly);
    if (empresa.Eof()) {
        empresa.Close();
        f.errores << QStringLiteral("No hay datos de la empresa: complete la ficha de la empresa.");
        return f;
    }
    const QString nombre = FormatearValor(empresa.value(0));
    const QString presentador = IdentificadorPresentadorNorma19(FormatearValor(empresa.value(1)));
    empresa.Close();
    // First character of the four-character code that opens each record; headers, receipts and
    // totals must share it.
    const QString moneda = e.pesetas ? QStringLiteral("0") : QStringLiteral("5");
    const QString fecha = e.fecha.toString(QStringLiteral("ddMMyy"));

    // Field positions count from 1 and are followed by the width: the field at 5 with width 12
    // ends at 16, so the next can start at 17.
    RegistroBanco presentacion(kLargoRegistroNorma19);
    presentacion.poner(1, 4, moneda + QStringLiteral("180"));
    presentacion.poner(5, 12, presentador);
    presentacion.poner(17, 6, fecha);
    presentacion.poner(29, 40, nombre);
    presentacion.poner(89, 4, e.entidad);
    presentacion.poner(93, 4, e.oficina);
    RegistroBanco ordenante(kLargoRegistroNorma19);
    ordenante.poner(1, 4, moneda + QStringLiteral("380"));
    ordenante.poner(5, 12, presentador);
    ordenante.poner(17, 6, fecha);
    ordenante.poner(23, 6, fecha);
    ordenante.poner(29, 40, nombre);
    ordenante.poner(69, 4, e.entidad);
    ordenante.poner(73, 4, e.oficina);
    ordenante.poner(77, 2, e.dc);
    ordenante.poner(79, 10, e.cuenta);
    ordenante.poner(97, 2, QStringLiteral("02"));
    f.registros << presentacion.texto() << ordenante.texto();

    // The receipts of the range, ascending, with their customer's name in
    // the same read.
    QString sql = QStringLiteral(
        "SELECT R.[Numero Recibo], R.[Cliente], R.[Entidad], R.[Sucursal], R.[DC], R.[Cuenta], R.[Importe], "
        "R.[Moneda], R.[Factura], C.[Codigo], C.[Razon Social], R.[Numero Remesa], R.[Estado] FROM [Recibos de Clientes] AS R LEFT JOIN [Clientes] AS C "
        "ON C.[Codigo] = R.[Cliente] WHERE R.[Numero Recibo] >= ? AND R.[Numero Recibo] <= ?");
    QVariantList parametros{e.desde, e.hasta};
    // The extra placeholder and its value are added together, after the two range limits, because
    // parameters are matched by order.
    if (e.estado != QLatin1String("Todos")) {
        sql += QStringLiteral(" AND R.[Estado] = ?");
        parametros << e.estado;
    }
    sql += QStringLiteral(" ORDER BY R.[Numero Recibo]");
    dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString recibo = QStringLiteral("Recibo %1: ").arg(FormatearValor(rs.value(0)));
        // The result is in the file's own unit, hundredths of a euro or whole pesetas. A receipt
        // with no currency is taken as 2, the code also passed as the target of a euro file.
        const std::optional<qint64> unidades = UnidadesDeImporte(
            rs.value(6).toDouble(), rs.value(7).isNull() ? 2 : rs.value(7).toInt(), e.pesetas ? 1 : 2, e.cambio);
        if (!unidades) {
            f.errores << recibo + QStringLiteral("el importe no es una cifra válida: no se puede cobrar.");
            continue;
        }
        const qint64 importe = *unidades;
        // Left out before the account and customer checks, so a receipt with nothing to collect
        // cannot refuse the file over a bad account.
        if (importe <= 0) {
            ++f.sinImporte;
            continue;
        }
        // One a SEPA bank file holds already is not asked of the bank again.
        if (const QString motivo = MotivoReciboEnRemesa(bd, rs.value(11), FormatearValor(rs.value(12)));
            !motivo.isEmpty())
            f.errores << recibo + motivo;
        // The checks from here on do not stop at the first failure, so one receipt can add several
        // lines and the user sees them together.
        const qint32 cliente = rs.value(1).toInt();
        // An account with its number is collected only with its own control digits.
        const CuentaBancaria cuenta{FormatearValor(rs.value(2)), FormatearValor(rs.value(3)), FormatearValor(rs.value(4)),
                                    FormatearValor(rs.value(5))};
        if (const QString motivo = ErrorCuentaBancaria(cuenta); !motivo.isEmpty())
            f.errores << recibo
                             + (motivo == kErrorDigitoControl
                                    ? QStringLiteral("los dígitos de control de la cuenta del cliente (%1) no son los de "
                                                     "su entidad, sucursal y número de cuenta.")
                                          .arg(cuenta.completa())
                                    : QStringLiteral("la cuenta del cliente (%1) está incompleta.").arg(cuenta.completa()));
        if (importe > kMaximoImporteNorma19)
            f.errores << recibo + QStringLiteral("el importe no cabe en los diez dígitos del fichero.");
        if (cliente < 0 || cliente > kMaximoClienteNorma19)
            f.errores << recibo + QStringLiteral("el código de cliente %1 no cabe en los seis dígitos del fichero.")
                                      .arg(cliente);
        // Tests the errors of the whole run, not just this receipt's: after the first one no more
        // records are built, but the loop goes on to report the remaining receipts.
        if (!f.errores.isEmpty())
            continue;
        RegistroBanco individual(kLargoRegistroNorma19);
        individual.poner(1, 4, moneda + QStringLiteral("680"));
        individual.poner(5, 12, presentador);
        individual.poner(17, 12, QStringLiteral("000000") + RegistroBanco::Cifras(cliente, 6));
        // The joined customer code is null when the receipt's customer has no record; the receipt
        // is still collected, with an empty name.
        individual.poner(29, 40, rs.esNulo(9) ? QString() : FormatearValor(rs.value(10)));
        individual.poner(69, 4, cuenta.entidad);
        individual.poner(73, 4, cuenta.sucursal);
        individual.poner(77, 2, cuenta.dc);
        individual.poner(79, 10, cuenta.cuenta);
        individual.poner(89, 10, RegistroBanco::Cifras(importe, 10));
        // The text fills its 11 characters exactly, trailing blank included, so the invoice number
        // follows it at 126.
        individual.poner(115, 11, QStringLiteral("FACTURA N. "));
        individual.poner(126, 38, QString::number(rs.value(8).toLongLong()));
        f.registros << individual.texto();
        ++f.individuales;
        f.total += importe;
    }
    rs.Close();
    // Receipts that fit one by one can still overflow together: two of 60,000,000.00 euros add up
    // to 12,000,000,000 hundredths, eleven digits.
    if (f.total > kMaximoImporteNorma19)
        f.errores << QStringLiteral("El total de los recibos no cabe en los diez dígitos del fichero: genere el "
                                    "fichero en varias partes.");
    // The headers, and perhaps some receipts, are already in the list; clearing them keeps a
    // refused result from carrying part of a file.
    if (!f.errores.isEmpty()) {
        f.registros.clear();
        f.individuales = 0;
        f.total = 0;
        return f;
    }
    RegistroBanco totalOrdenante(kLargoRegistroNorma19);
    totalOrdenante.poner(1, 4, moneda + QStringLiteral("880"));
    totalOrdenante.poner(5, 12, presentador);
    totalOrdenante.poner(89, 10, RegistroBanco::Cifras(f.total, 10));
    totalOrdenante.poner(105, 10, RegistroBanco::Cifras(f.individuales, 10));
    // Counts the ordering header, the receipts and this record: 3 receipts give 5.
    totalOrdenante.poner(115, 10, RegistroBanco::Cifras(f.individuales + 2, 10));
    RegistroBanco totalPresentador(kLargoRegistroNorma19);
    totalPresentador.poner(1, 4, moneda + QStringLiteral("980"));
    totalPresentador.poner(5, 12, presentador);
    totalPresentador.poner(69, 4, QStringLiteral("0001"));
    totalPresentador.poner(89, 10, RegistroBanco::Cifras(f.total, 10));
    totalPresentador.poner(105, 10, RegistroBanco::Cifras(f.individuales, 10));
    // Counts the whole file, two headers and two totals besides the receipts: 3 receipts give 7.
    totalPresentador.poner(115, 10, RegistroBanco::Cifras(f.individuales + 4, 10));
    f.registros << totalOrdenante.texto() << totalPresentador.texto();
    return f;
}

void EscribirDiscoNorma19(const PeticionNorma19& p)
{
    const QString titulo = p.titulo;
    // Checked before the prompts, so the user does not type an account for a file that has nowhere
    // to go.
    if (p.carpeta.trimmed().isEmpty()) {
        Mensaje(QStringLiteral("Debe especificar una carpeta de destino."), Botones::Aceptar, Icono::Informacion, titulo);
        return;
    }
    EntradaNorma19 e;
    e.desde = ConvertirTextoALong(p.desde);
    e.hasta = ConvertirTextoALong(p.hasta);
    e.estado = p.estado;
    e.pesetas = p.pesetas;
    e.fecha = Hoy();
    // Replaces the structure's default rate with the program's current one.
    e.cambio = CambioMonedaSecundaria;
    // The account credited: asked until its four parts are digits of their
    // length and its check digits are right; a cancelled prompt ends the run.
    QString respuestas[4];
    // Wrong check digits restart all four prompts, since the mistake may be in any part; each
    // prompt is handed the answer accepted before.
    for (;;) {
        for (int i = 0; i < 4; ++i) {
            for (;;) {
                const std::optional<QString> r =
                    PedirTextoDialogo(QString::fromUtf8(kPreguntas[i].texto), titulo, respuestas[i]);
                if (!r)
                    return;
                const QString t = r->trimmed();
                // An answer is kept only once it passes, so a rejected one does not replace the
                // earlier value handed to the prompt.
                if (SoloCifras(t, kPreguntas[i].cifras)) {
                    respuestas[i] = t;
                    break;
                }
                Mensaje(QStringLiteral("Introduzca solo valores numéricos: %1 dígitos.").arg(kPreguntas[i].cifras),
                        Botones::Aceptar, Icono::Informacion, titulo);
            }
        }
        // Compared as text, so a leading zero counts: "05" and "5" differ.
        if (DigitosControlDe(CuentaBancaria{respuestas[0], respuestas[1], respuestas[2], respuestas[3]})
            == respuestas[2])
            break;
        Mensaje(kErrorDigitoControl, Botones::Aceptar, Icono::Critico, titulo);
    }
    e.entidad = respuestas[0];
    e.oficina = respuestas[1];
    e.dc = respuestas[2];
    e.cuenta = respuestas[3];
    // Covers the reads, the build and the save: an exception from any of them is shown to the
    // user, and the success message is reached only after the save has returned.
    try {
        const FicheroNorma19 f = ConstruirFicheroNorma19(BaseDatosEmpresaAbierta, e);
        if (!f.errores.isEmpty()) {
            Mensaje(QStringLiteral("No se ha generado el fichero:\n") + f.errores.join(QLatin1Char('\n')),
                    Botones::Aceptar, Icono::Exclamacion, titulo);
            return;
        }
        GuardarFicheroBanco(RutaFicheroBanco(p.carpeta, kFicheroNorma19), BytesFicheroBanco(f.registros));
        QString texto = QStringLiteral("La generación del fichero fue completada correctamente.");
        if (const QString fuera = TextoRecibosSinImporte(f.sinImporte); !fuera.isEmpty())
            texto += QLatin1Char('\n') + fuera;
        Mensaje(texto, Botones::Aceptar, Icono::Informacion, titulo);
    } catch (const std::exception& ex) {
        MostrarError(ex);
    }
}

} // namespace brv
