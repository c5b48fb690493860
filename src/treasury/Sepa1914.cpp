/*
 * Builds the text records of a direct-debit file from the marked receipts, turns them into bytes
 * and writes them to disk. ConstruirRemesaSepa does the main work: it reads the company and each
 * customer, checks accounts, mandate dates and amounts, and gathers messages in `errores`; if
 * there are any, the result carries no records. Its records then go through BytesFicheroBanco and
 * GuardarFicheroBanco, with the name tested by MotivoNombreFicheroNoValido before RutaFicheroBanco
 * joins it to the folder. The moment `ahora` is passed in once, so message identifier, creation
 * date and debit references agree.
 */
#include "treasury/Sepa1914.h"

#include "core/LimitesValores.h"
#include "core/modFicheros.h"
#include "core/modFormatos.h"
#include "platform/Durabilidad.h"
#include "platform/Errores.h"
#include "platform/devices/Ansi.h"
#include "treasury/BIC.h"
#include "treasury/CuentaBancaria.h"
#include "treasury/RecibosPagos.h"
#include "treasury/RegistroBanco.h"
#include "treasury/normaBanco.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace brv {

namespace {

constexpr int kLargoRegistro = 600;
constexpr qint64 kMaximoImporte = 99999999999LL;        // eleven digits
constexpr qint64 kMaximoTotal = 99999999999999999LL;    // seventeen digits

// A record of this file.
class Registro : public RegistroBanco {
public:
    Registro() : RegistroBanco(kLargoRegistro) {}
};

// Pads but never cuts: a number with more digits than `ancho` comes back longer, and `poner` would
// then drop its last digits. The two maximums above exist to prevent that.
QString cifras(qint64 valor, int ancho) { return RegistroBanco::Cifras(valor, ancho); }

// A date counts as signed when it is present, valid and different from FechaCero, which is treated
// here as no date.
bool fechaFirmada(const QVariant& v)
{
    if (v.isNull())
        return false;
    const QDate d = v.toDateTime().date();
    return d.isValid() && d != FechaCero();
}

} // namespace

std::optional<QString> IdentificadorFormato(const QString& formato)
{
    if (formato == kFormato1914)
        return QStringLiteral("19143");
    if (formato == kFormato1914Reducido)
        return QStringLiteral("19154");
    return std::nullopt;
}

// A custom identifier replaces the computed one altogether; otherwise it is derived from the tax
// number, the commercial code and the country, taken from the first two letters of the IBAN
// prefix.
QString IdentificadorAcreedorFichero(const AcreedorRemesa& a, const QString& nifEmpresa)
{
    if (a.identificadorPersonalizado)
        return NormalizarTexto(a.identificador, kMismoCaso, QStringLiteral(" -/"), QString());
    return CalcularIdentificadorAcreedor(nifEmpresa, a.codigoComercial, a.iban.left(2), false);
}

QString IdentificadorMensaje(const QDateTime& ahora, const QString& codigoComercial, const QString& nifDatosEmpresa)
{
    return QStringLiteral("PRE") + ahora.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("000000")
           + RellenarDerecha(codigoComercial + NormalizarTexto(nifDatosEmpresa, kMayusculas, kQuitarDeNif, QString()),
                             13, QStringLiteral(" "));
}

// The fixed words take 18 characters and the number 17, which fills the 35 positions of its field
// exactly. It depends on the customer code alone, so a customer has the same reference in every
// remittance; changing the text would change the reference of mandates already in use.
QString ReferenciaMandato(qint32 cliente)
{
    return QStringLiteral("Referencia Mandato") + cifras(cliente, 17);
}

// Fourteen digits of date and time followed by the receipt's turn in five: the third debit ends in
// 00003. The turn is what tells apart the debits of one file, as they all share `ahora`.
QString ReferenciaAdeudo(const QDateTime& ahora, int k)
{
    return ahora.toString(QStringLiteral("yyyyMMddHHmmss")) + cifras(k, 5);
}

// An unknown format or missing company data ends the work at once, because nothing further could
// be checked. Later problems are collected, so the user sees those of the creditor and of all the
// receipts in one pass.
FicheroRemesa ConstruirRemesaSepa(dao::Database& bd, const AcreedorRemesa& a, const ListaRecibosRemesa& marcados,
                                  const QString& nifEmpresa, const QDateTime& ahora, int monedaPrincipal,
                                  double cambio)
{
    FicheroRemesa f;
    const std::optional<QString> formato = IdentificadorFormato(a.formato);
    if (!formato) {
        f.errores << QStringLiteral("Seleccione un formato");
        return f;
    }
    // The debug trace (Opciones\Debug "1") names the points the writer passes.
    MensajeDepuracion(QStringLiteral("Datos de emrpesa"));
    dao::Recordset empresa = bd.OpenRecordset(
        QStringLiteral("SELECT [NIF], [Domicilio], [Codigo Postal], [Poblacion], [Provincia] FROM [Datos Empresa]"),
        dao::dbOpenForwardOnly);
    if (empresa.Eof()) {
        empresa.Close();
        f.errores << QStringLiteral("No hay datos de la empresa: complete la ficha de la empresa.");
        return f;
    }
    const QString nifDatos = FormatearValor(empresa.value(0));
    const QString domicilio = FormatearValor(empresa.value(1));
    const QString postal = CodigoPostalMostrado(empresa.value(2));
    const QString poblacion = FormatearValor(empresa.value(3));
    const QString provincia = FormatearValor(empresa.value(4));
    empresa.Close();
    MensajeDepuracion(QStringLiteral("fecha"));
    const QString creacion = ahora.toString(QStringLiteral("yyyyMMdd"));
    const QString cobro = a.fechaCobro.toString(QStringLiteral("yyyyMMdd"));
    MensajeDepuracion(QStringLiteral("referencia mandato"));

    const QString acreedor = IdentificadorAcreedorFichero(a, nifEmpresa);
    // "ZZZZ" is treated like an empty result: neither can stand as the creditor's identifier.
    if (acreedor.isEmpty() || acreedor == QLatin1String("ZZZZ"))
        f.errores << QStringLiteral("El identificador del acreedor no es válido: revise el NIF de la empresa, el "
                                    "código comercial y el IBAN de la configuración.");
    // The same joined text is validated here and written into record 02, so what was checked is
    // what the bank receives. The control digits are tested only once the IBAN as a whole is
    // valid, which gives one message per account.
    const QString cuentaAcreedor = a.iban.toUpper() + a.entidad + a.sucursal + a.dc + a.cuenta;
    if (!IbanValido(cuentaAcreedor))
        f.errores << QStringLiteral("La cuenta del acreedor (%1) no es un IBAN válido: revise los datos bancarios "
                                    "de la configuración.")
                         .arg(cuentaAcreedor);
    else if (!DigitosControlEspanaValidos(cuentaAcreedor))
        f.errores << QStringLiteral("Los dígitos de control de la cuenta del acreedor (%1) no son los de su entidad, "
                                    "sucursal y número de cuenta: revise los datos bancarios de la configuración.")
                         .arg(cuentaAcreedor);
    const QString nombre = TextoSepa(a.nombre, 70);

    // Each field starts where the one before ends: 1+2 = 3, 3+5 = 8, 8+3 = 11, 11+35 = 46. A wrong
    // width would overwrite its neighbour or leave a gap. Positions that are not set, here from
    // 167 on, stay blank up to 600.
    Registro r01;
    r01.poner(1, 2, QStringLiteral("01"));
    r01.poner(3, 5, *formato);
    r01.poner(8, 3, QStringLiteral("001"));
    r01.poner(11, 35, acreedor);
    r01.poner(46, 70, nombre);
    r01.poner(116, 8, creacion);
    r01.poner(124, 35, IdentificadorMensaje(ahora, a.codigoComercial, nifDatos));
    r01.poner(159, 4, a.entidad);
    r01.poner(163, 4, a.sucursal);
    Registro r02;
    r02.poner(1, 2, QStringLiteral("02"));
    r02.poner(3, 5, *formato);
    r02.poner(8, 3, QStringLiteral("002"));
    r02.poner(11, 35, acreedor);
    r02.poner(46, 8, cobro);
    r02.poner(54, 70, nombre);
    r02.poner(124, 50, TextoSepa(domicilio, 50));
    r02.poner(174, 50, TextoSepa(postal + poblacion, 50));
    r02.poner(224, 40, TextoSepa(provincia, 40));
    r02.poner(264, 2, a.iban.left(2).toUpper());
    r02.poner(266, 34, cuentaAcreedor);
    MensajeDepuracion(QStringLiteral("cabecera 1"));
    f.registros << r01.texto();
    MensajeDepuracion(QStringLiteral("cabecera 2"));
    f.registros << r02.texto();
    MensajeDepuracion(QStringLiteral("cabecera 3"));

    MensajeDepuracion(QStringLiteral("inicio individuales"));
    // Grows for every receipt, even a rejected one. Since each rejection records an error and an
    // error empties the file, the numbers in a file that is delivered still run from 1 without
    // gaps.
    int k = 0;
    for (const ReciboRemesa& r : marcados) {
        MensajeDepuracion(QStringLiteral("individuales 1"));
        ++k;
        MensajeDepuracion(QStringLiteral("individuales 2"));
        const QString recibo = QStringLiteral("Recibo %1: ").arg(r.NumeroRecibo);
        dao::Recordset c = bd.OpenRecordset(
            QStringLiteral("SELECT [Razon Social], [Domicilio], [Codigo Postal], [Poblacion], [Provincia], [BIC], "
                           "[FechaFirma] FROM [Clientes] WHERE [Codigo] = ?"),
            {ConvertirTextoALong(r.Cliente)}, dao::dbOpenForwardOnly);
        const bool existe = !c.Eof();
        // The values are copied out so the recordset can be closed at one place, before the checks
        // that may skip to the next receipt. The indexes follow the SELECT: 0 name, 2 postal code,
        // 5 BIC, 6 signing date.
        QVariantList cliente;
        if (existe)
            for (int i = 0; i < 7; ++i)
                cliente << c.value(i);
        c.Close();
        if (!existe) {
            f.errores << recibo + QStringLiteral("el cliente %1 no existe.").arg(r.Cliente);
            continue;
        }
        MensajeDepuracion(QStringLiteral("individuales 3"));
        if (!fechaFirmada(cliente[6]))
            f.errores << recibo
                             + QStringLiteral("el cliente %1 no tiene la fecha de firma del mandato.").arg(r.Cliente);
        // Each part is cut to its width, 4+4+4+2+10 = 24 characters, the length of a Spanish IBAN.
        // A part that is too short is not padded, so the joined text comes out shorter and is left
        // to IbanValido.
        const QString cuentaDeudor =
            r.IBAN.left(4) + r.Entidad.left(4) + r.Sucursal.left(4) + r.DC.left(2) + r.Cuenta.left(10);
        if (!IbanValido(cuentaDeudor))
            f.errores << recibo
                             + QStringLiteral("la cuenta del cliente (%1) no es un IBAN válido.")
                                   .arg(cuentaDeudor.isEmpty() ? QStringLiteral("sin datos") : cuentaDeudor);
        else if (!DigitosControlEspanaValidos(cuentaDeudor))
            f.errores << recibo
                             + QStringLiteral("los dígitos de control de la cuenta del cliente (%1) no son los de su "
                                              "entidad, sucursal y número de cuenta.")
                                   .arg(cuentaDeudor);
        MensajeDepuracion(QStringLiteral("individuales 4"));
        const std::optional<qint64> unidades = ImporteEnUnidades(r, monedaPrincipal, cambio);
        if (!unidades) {
            f.errores << recibo + QStringLiteral("el importe no es una cifra válida: no se puede cobrar.");
            continue;
        }
        const qint64 importe = *unidades;
        MensajeDepuracion(QStringLiteral("individuales 5"));
        MensajeDepuracion(QStringLiteral("individuales 51"));
        // An amount above zero can still round to nothing: 0.004 euros gives 0 hundredths and is
        // refused here. The upper limit keeps the figure within the eleven digits of its field.
        if (importe <= 0 || importe > kMaximoImporte) {
            f.errores << recibo + QStringLiteral("el importe %1 no se puede cobrar en el fichero.").arg(r.Importe);
            continue;
        }
        // Once there is any error, from the creditor or from an earlier receipt, no more records
        // are built. The checks above still run for the remaining receipts, so their messages are
        // not lost.
        if (!f.errores.isEmpty())
            continue;
        // The BIC on the customer's record wins; only when it is blank is one looked up by the
        // four digits of the entity.
        QString bic = FormatearValor(cliente[5]).trimmed();
        if (bic.isEmpty())
            bic = BuscarBic(r.Entidad.left(4), a.rellenarBic);
        Registro r03;
        r03.poner(1, 2, QStringLiteral("03"));
        MensajeDepuracion(QStringLiteral("individuales 52"));
        r03.poner(3, 5, *formato);
        MensajeDepuracion(QStringLiteral("individuales 53"));
        r03.poner(8, 3, QStringLiteral("003"));
        r03.poner(11, 35, ReferenciaAdeudo(ahora, k));
        MensajeDepuracion(QStringLiteral("individuales 54"));
        r03.poner(46, 35, ReferenciaMandato(ConvertirTextoALong(r.Cliente)));
        MensajeDepuracion(QStringLiteral("individuales 55"));
        // Positions 85 to 88, between this field and the amount, are left blank, as are 331 to 402
        // and 438 to 441 further on. These gaps are part of the layout, so the next field must
        // keep its own start.
        r03.poner(81, 4, QStringLiteral("RCUR"));
        MensajeDepuracion(QStringLiteral("individuales 56"));
        // Written without a decimal separator: 125.50 euros arrive as 12550 and are stored as
        // 00000012550.
        r03.poner(89, 11, cifras(importe, 11));
        r03.poner(100, 8, cliente[6].toDateTime().toString(QStringLiteral("yyyyMMdd")));
        r03.poner(108, 11, bic);
        r03.poner(119, 70, TextoSepa(FormatearValor(cliente[0]), 70));
        r03.poner(189, 50, TextoSepa(FormatearValor(cliente[1]), 50));
        r03.poner(239, 50, TextoSepa(CodigoPostalMostrado(cliente[2]) + FormatearValor(cliente[3]), 50));
        r03.poner(289, 40, TextoSepa(FormatearValor(cliente[4]), 40));
        r03.poner(329, 2, r.IBAN.left(2));
        r03.poner(403, 1, QStringLiteral("A"));
        r03.poner(404, 34, cuentaDeudor);
        r03.poner(442, 140, QStringLiteral("FACTURA N. ") + r.Factura);
        MensajeDepuracion(QStringLiteral("individuales 22"));
        f.registros << r03.texto();
        MensajeDepuracion(QStringLiteral("individuales 4"));
        ++f.adeudos;
        // Adds the same whole number that was written in the record, so the totals of the closing
        // records match the sum of the debits digit by digit.
        f.total += importe;
    }
    if (f.total > kMaximoTotal)
        f.errores << QStringLiteral("El total de la remesa no cabe en el fichero: divídala en varias.");
    // All or nothing: records 01 and 02, and perhaps some debits, may already be in the list, so
    // it is emptied and the counts reset. A caller never gets a partial remittance along with its
    // errors.
    if (!f.errores.isEmpty()) {
        f.registros.clear();
        f.adeudos = 0;
        f.total = 0;
        return f;
    }
    // Each closing record counts a wider set of records. This one covers the debits, record 02 and
    // itself; 05 adds itself; 99 adds record 01 and itself. With three debits the counts are 5, 6
    // and 8, and 8 is the number of lines in the file. Adding another kind of record means
    // adjusting these sums.
    Registro r04;
    r04.poner(1, 2, QStringLiteral("04"));
    r04.poner(3, 35, acreedor);
    r04.poner(38, 8, cobro);
    r04.poner(46, 17, cifras(f.total, 17));
    r04.poner(63, 8, cifras(f.adeudos, 8));
    r04.poner(71, 10, cifras(f.adeudos + 2, 10));
    Registro r05;
    r05.poner(1, 2, QStringLiteral("05"));
    r05.poner(3, 35, acreedor);
    r05.poner(38, 17, cifras(f.total, 17));
    r05.poner(55, 8, cifras(f.adeudos, 8));
    r05.poner(63, 10, cifras(f.adeudos + 3, 10));
    Registro r99;
    r99.poner(1, 2, QStringLiteral("99"));
    r99.poner(3, 17, cifras(f.total, 17));
    r99.poner(20, 8, cifras(f.adeudos, 8));
    r99.poner(28, 10, cifras(f.adeudos + 5, 10));
    f.registros << r04.texto() << r05.texto() << r99.texto();
    return f;
}

// Every record ends in CR LF, the last one included; an empty list gives no bytes.
QByteArray BytesFicheroBanco(const QStringList& registros)
{
    QByteArray bytes;
    for (const QString& r : registros)
        bytes += CodificarAnsi(r) + QByteArrayLiteral("\r\n");
    return bytes;
}

// An empty result means the name can be used. The tests go from blank, to characters TextoValido
// rejects, to those a Windows file name cannot have, so the message names the first problem found.
QString MotivoNombreFicheroNoValido(const QString& nombre)
{
    if (nombre.trimmed().isEmpty())
        return QStringLiteral("Escriba el nombre del fichero.");
    if (!TextoValido(nombre))
        return TextoConCaracterNoValido(QStringLiteral("El nombre del fichero"));
    static const QString prohibidos = QStringLiteral("\\/:*?\"<>|");
    // These two contain no forbidden character but stand for folders, so they are excluded by
    // name.
    bool valido = nombre != QLatin1String(".") && nombre != QLatin1String("..");
    for (QChar c : nombre)
        valido = valido && !prohibidos.contains(c);
    if (valido)
        return QString();
    return QStringLiteral("El nombre del fichero no puede llevar carpeta ni los caracteres \\ / : * ? \" < > |. "
                          "Escriba solo el nombre: el fichero se guarda en la carpeta elegida.");
}

// Does not check the name: QDir::filePath returns an absolute name as it is, ignoring the folder,
// so MotivoNombreFicheroNoValido has to accept the name first.
QString RutaFicheroBanco(const QString& carpeta, const QString& nombre)
{
    return QDir(QDir::fromNativeSeparators(carpeta)).filePath(nombre);
}

void GuardarFicheroBanco(const QString& ruta, const QByteArray& bytes)
{
    // Written aside, made durable and renamed over the old file in one step.
    QSaveFile f(ruta);
    // The order matters: commit is reached only when the file opened and every byte was written.
    // On any failure the temporary file is discarded, a file already at `ruta` keeps its content,
    // and the caller gets error 75.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorNumerado(75, QStringLiteral("No se ha podido escribir el fichero ") + QDir::toNativeSeparators(ruta)
                                    + QStringLiteral(": ") + f.errorString());
    // Given the folder and not the file, because the rename is a change in the folder's own
    // entries.
    AsegurarEnDisco(QFileInfo(ruta).absolutePath());
}

QString NotaRemesa(const QDate& fechaCobro, const QString& fichero)
{
    return QStringLiteral("Inlcuido en la remesa del día: ") + fechaCobro.toString(QStringLiteral("dd-MM-yyyy"))
           + QStringLiteral(" Con el nombre de fichero: '") + fichero + QLatin1Char('\'');
}

} // namespace brv
