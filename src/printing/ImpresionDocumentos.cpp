/*
 * Carries out a print dialog's request: finds the records meant and prints each one in the number
 * of copies asked for. ImprimirDocumentos admits one run at a time and hands the request to
 * RunDialogo, which checks copies, table and format, prepares the printer and then prints either
 * the current record or the rows of a query. Each record goes through registro, which calls the
 * print function once per copy and gathers the outcome in the shared result. There, a text in
 * motivo means the run was refused or stopped, while entries in fallos let it go on. The remaining
 * functions supply the dialog's texts and starting values, and put the result into words.
 */
#include "printing/ImpresionDocumentos.h"

#include "core/ImprimirListas.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "platform/dao/Dao.h"
#include "platform/print/Superficie.h"
#include "printing/CamposDocumento.h"
#include "printing/FormatosImpresion.h"

#include <QLocale>
#include <QPrinter>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace brv {
namespace {

// ImprimirDocumentos sets this flag and its Fin object clears it. It is a plain bool, so it holds
// off a second call made on the same thread while the first is still running; it does not
// synchronise threads.
bool& dialogoEnCurso()
{
    static bool b = false;
    return b;
}

// The run's printer settings: colour printing; lines solid and one pixel
// wide drawn over what is there, boxes not filled, texts without a
// background (the surface draws so); and the default printer followed when
// no printer is named.
void ajustarImpresoraDocumentos(QPrinter& impresora)
{
    impresora.setColorMode(QPrinter::Color);
}

// The columns of the table and the first field of its first index (the
// order of every run), read once.
struct TablaImpresa {
    dao::TableDef definicion;
    QString clave;   // the first field of the first index; "" when it has none
    QString primera; // the first column: the record's number
};

// The sort column and the number column are found separately and may differ: consulta sorts by the
// first and reads the record's number from the second.
TablaImpresa leerTablaImpresa(const QString& nombre)
{
    TablaImpresa t;
    t.definicion = BaseDatosEmpresaAbierta.TableDefinition(nombre);
    if (!t.definicion.Indexes.empty() && !t.definicion.Indexes.front().Fields.isEmpty())
        t.clave = t.definicion.Indexes.front().Fields.front();
    // In DAO's notation a leading minus marks a descending index field and is no part of its name.
    // It is dropped so that the bracketed name matches the column; the run goes in ascending order
    // either way.
    if (t.clave.startsWith(QLatin1Char('-')))
        t.clave.remove(0, 1);
    const dao::Field* primera = nullptr;
    // The lowest position wins, not the first place in the list: positions 2, 0, 1 choose the
    // second column. A negative position never displaces a column already held, and on a tie the
    // earlier one stays.
    for (const dao::Field& f : t.definicion.Fields)
        if (!primera || (f.OrdinalPosition >= 0 && f.OrdinalPosition < primera->OrdinalPosition))
            primera = &f;
    if (primera)
        t.primera = primera->Name;
    return t;
}

QString ordenTabla(const TablaImpresa& t)
{
    // With no index there is no ORDER BY, and the records print in whatever order the database
    // returns them.
    return t.clave.isEmpty() ? QString() : QStringLiteral(" ORDER BY [%1]").arg(t.clave);
}

// The value typed for a condition on a column of that type, bound as the
// type; nothing (with the reason) when it does not read as one.
std::optional<QVariant> valorCondicionImpresion(const dao::Field& campo, const QString& texto, QString& motivo)
{
    switch (campo.Type) {
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbCurrency:
    case dao::dbSingle:
    case dao::dbDouble: {
        // A point is the decimal sign, and so is a comma as one types it here.
        std::optional<double> v;
        // A comma sends the text to the regional reader, anything else to the C locale: "1234.5"
        // reads as 1234.5, and "1.234" as a little over one, not as a thousand and more.
        if (texto.contains(QLatin1Char(',')))
            v = LeerNumeroRegional(texto);
        else {
            bool ok = false;
            const double d = QLocale::c().toDouble(texto.trimmed(), &ok);
            if (ok)
                v = d;
        }
        if (!v) {
            motivo = QStringLiteral("«%1» no es un número: la condición sobre %2 no se puede aplicar.").arg(texto, campo.Name);
            return std::nullopt;
        }
        // Bound as a double for each numeric type, so 2.5 typed against a whole-number column is
        // not rounded before it is bound.
        return QVariant(*v);
    }
    case dao::dbDate: {
        const std::optional<QDateTime> f = LeerFechaRegional(texto);
        if (!f) {
            motivo = QStringLiteral("«%1» no es una fecha (día/mes/año): la condición sobre %2 no se puede aplicar.")
                         .arg(texto, campo.Name);
            return std::nullopt;
        }
        return QVariant(*f);
    }
    // The types without a case of their own, text among them, take the typed text as it stands,
    // neither trimmed nor refused when empty.
    default:
        return QVariant(texto);
    }
}

// The record's number from the value of its first column.
std::optional<qint32> numeroRegistroImpreso(const QVariant& v)
{
    // A null is turned away before the conversion, so that it cannot pass for record 0.
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // Checked on 64 bits before narrowing, since a value beyond the range would otherwise wrap
    // round to the number of some other record.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

// Holds references to the request, the print function and the result, so all three must outlive
// it. The surface stays null for a ticket format and is otherwise shared by all copies of the run.
// The table description is read only in the modes that run a query.
class RunDialogo {
public:
    RunDialogo(const PeticionImpresionDocumentos& p, const ImprimirRegistro& imprimir, ResultadoImpresionDocumentos& r)
        : p_(p), imprimir_(imprimir), r_(r)
    {
    }

    void ejecutar();

private:
    // Every copy of one record; false when the run must stop.
    bool registro(qint32 numero);
    // Needs tabla_ to be read already, and fills parametros in the order of the question marks in
    // the text it returns.
    std::optional<QString> consulta(QVariantList& parametros);

    const PeticionImpresionDocumentos& p_;
    const ImprimirRegistro& imprimir_;
    ResultadoImpresionDocumentos& r_;
    std::unique_ptr<SuperficieImpresion> superficie_;
    TablaImpresa tabla_;
};

bool RunDialogo::registro(qint32 numero)
{
    bool alguna = false;
    // All copies of a record come out before the next record: with 2 copies, records 5 and 6 print
    // as 5, 5, 6, 6.
    for (int copia = 1; copia <= r_.copias; ++copia) {
        const EstadoImpresionDocumento e = imprimir_(p_.CodigoFormato, numero, superficie_.get());
        if (!e.motivo.isEmpty()) {
            // What stops one print (no format, no printer) stops them all.
            r_.motivo = e.motivo;
            r_.motivoMostrado = e.motivoMostrado;
            return false;
        }
        // Failures are noted under the record's number and the next copy is still tried, so a
        // fault that repeats is listed once per copy.
        for (const QString& f : e.fallos)
            r_.fallos << QStringLiteral("Nº %1: %2").arg(numero).arg(f);
        if (!e.fichero.isEmpty())
            r_.ficheros << e.fichero;
        // Taken over only when filled, so that a later copy without this text does not erase one
        // already reported.
        if (!e.sinImpresora.isEmpty())
            r_.sinImpresora = e.sinImpresora;
        alguna = alguna || e.impreso;
    }
    // The number is entered once, however many copies were made, as long as one of them was
    // printed.
    if (alguna)
        r_.impresos << numero;
    return true;
}

// The query of the selection (with its conditions), of the search and of
// all records; nothing, with the reason in the result, when a condition
// cannot be applied.
std::optional<QString> RunDialogo::consulta(QVariantList& parametros)
{
    // The record's number is column 0 of the result and, in a search, the searched field is column
    // 1. The loop in ejecutar reads them by these positions.
    QStringList columnas = {QStringLiteral("[%1]").arg(tabla_.primera)};
    if (p_.modo == ModoImpresion::Busqueda) {
        const dao::Field* campo = tabla_.definicion.campo(p_.campoBusqueda);
        if (!campo) {
            r_.motivo = QStringLiteral("%1 no tiene la columna «%2».").arg(p_.tabla, p_.campoBusqueda);
            return std::nullopt;
        }
        // The name written into the statement is the one from the table's definition, not the
        // request's text.
        columnas << QStringLiteral("[%1]").arg(campo->Name);
    }
    QString sql = QStringLiteral("SELECT %1 FROM [%2]").arg(columnas.join(QLatin1Char(',')), p_.tabla);
    if (p_.modo == ModoImpresion::Seleccion) {
        QStringList condiciones;
        for (const CondicionImpresion& c : p_.condiciones) {
            // Inactive conditions are skipped before they are checked, so an unused line with an
            // empty or unreadable value does not stop the run.
            if (!c.activa)
                continue;
            const dao::Field* campo = tabla_.definicion.campo(c.campo);
            if (!campo) {
                r_.motivo = QStringLiteral("%1 no tiene la columna «%2».").arg(p_.tabla, c.campo);
                return std::nullopt;
            }
            // An operator cannot be bound as a parameter and becomes part of the statement, so
            // only the listed ones get through.
            if (!OperadoresImpresion().contains(c.operador)) {
                r_.motivo = QStringLiteral("«%1» no es una comparación.").arg(c.operador);
                return std::nullopt;
            }
            const std::optional<QVariant> valor = valorCondicionImpresion(*campo, c.valor, r_.motivo);
            if (!valor)
                return std::nullopt;
            // A condition on Fecha with >= becomes "[Fecha]>=?". Its value is added in the same
            // turn, which keeps marks and values in step.
            condiciones << QStringLiteral("[%1]%2?").arg(campo->Name, c.operador);
            parametros << *valor;
        }
        // Without an active condition there is no WHERE, and the selection prints the whole table.
        // One connector joins all conditions, so AND and OR cannot be mixed.
        if (!condiciones.isEmpty())
            sql += QStringLiteral(" WHERE ") + condiciones.join(p_.unirConY ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    }
    return sql + ordenTabla(tabla_);
}

// The copies, the table and the format are checked in turn before a printer is prepared, and each
// refusal leaves its reason in the result.
void RunDialogo::ejecutar()
{
    const CopiasImpresion copias = LeerCopiasImpresion(p_.copias);
    if (!copias.valido()) {
        r_.motivo = copias.motivo;
        return;
    }
    // Must be set before the first call of registro, whose loop counts up to it.
    r_.copias = copias.copias;
    // The table's name is later written into the query as it stands, so it has to be one of the
    // known tables before going further.
    if (!TablaImprimible(p_.tabla)) {
        r_.motivo = TextoTablaNoImprimible(p_.tabla);
        return;
    }
    // Read once ahead of the loop, both to learn whether this is a ticket format and to report a
    // missing format once instead of for each record.
    const std::optional<FormatoImpresion> formato = LeerFormatoImpresion(BaseDatosEmpresaAbierta, p_.CodigoFormato);
    if (!formato) {
        r_.motivo = TextoFaltaFormato(NombreRegistroImpresion(p_.tabla), p_.CodigoFormato);
        return;
    }
    // A page format goes to the printer chosen, for this run alone (each
    // copy to a PDF file of its own when that printer cannot print); a ticket
    // format to the ticket printer its settings name.
    if (!formato->ticket) {
        // The properties chosen are applied first and the run's own settings after them, so colour
        // printing prevails. The callback keeps its own copy of the properties function.
        superficie_ = SuperficieImpresion::EnImpresora(p_.impresora, [propiedades = p_.propiedades](QPrinter& i) {
            if (propiedades)
                propiedades(i);
            ajustarImpresoraDocumentos(i);
        });
    }
    if (p_.modo == ModoImpresion::Actual) {
        // The current record is printed from its key alone, with no query, so the table
        // description is not needed on this path.
        const std::optional<qint32> n = NumeroRegistroImpresion(p_.CodigoRegistro);
        if (!n) {
            r_.motivo = QStringLiteral("El registro actual («%1») no tiene un número que se pueda imprimir.")
                            .arg(p_.CodigoRegistro);
            return;
        }
        // The answer can be ignored: there is no next record to hold back, and a reason for
        // stopping is already in the result.
        registro(*n);
        return;
    }
    tabla_ = leerTablaImpresa(p_.tabla);
    QVariantList parametros;
    const std::optional<QString> sql = consulta(parametros);
    if (!sql)
        return;
    // The rows are read once and in order while the printing goes on, so a forward-only recordset
    // is enough.
    dao::Recordset rs = BaseDatosEmpresaAbierta.OpenRecordset(*sql, parametros, dao::dbOpenForwardOnly);
    const bool buscar = p_.modo == ModoImpresion::Busqueda;
    // A text column is its own text (what FormatearValor gives), read without a QVariant.
    const dao::Field* buscado = buscar ? tabla_.definicion.campo(p_.campoBusqueda) : nullptr;
    const bool buscaTexto = buscado && (buscado->Type == dao::dbText || buscado->Type == dao::dbMemo);
    const dao::Field* primera = tabla_.definicion.campo(tabla_.primera);
    // DAO's Long and Integer have 32 and 16 bits and fit a qint32 without a check. Columns of
    // other types go through numeroRegistroImpreso.
    const bool numeroEntero = primera && (primera->Type == dao::dbLong || primera->Type == dao::dbInteger);
    for (; !rs.Eof(); rs.MoveNext()) {
        // The search is matched here row by row and not in the query, so numbers and dates are
        // compared in the form FormatearValor gives them.
        if (buscar
            && !CoincideBusqueda(buscaTexto ? rs.texto(1) : FormatearValor(rs.value(1)), p_.textoBusqueda, p_.posicion,
                                 p_.mayusculas))
            continue;
        // A null in a whole-number column takes the general path too, where it is refused instead
        // of being read as a number.
        const std::optional<qint32> numero =
            numeroEntero && !rs.esNulo(0) ? std::optional<qint32>(rs.entero(0)) : numeroRegistroImpreso(rs.value(0));
        if (!numero) {
            r_.fallos << QStringLiteral("Un registro sin número («%1») no se imprimió.").arg(FormatearValor(rs.value(0)));
            continue;
        }
        // The reason is already in the result, so the loop only has to end.
        if (!registro(*numero))
            return;
    }
}

} // namespace

std::optional<qint32> NumeroRegistroImpresion(const QString& clave)
{
    // Blanks around the key are allowed: " 15 " gives 15, while "A15", "1,5" and an empty key give
    // nothing.
    bool ok = false;
    const qlonglong n = clave.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

QString NombreRegistroImpresion(const QString& tabla)
{
    // "Cabecera" and the space after it take nine characters, so "Cabecera Facturas de Venta"
    // gives "Facturas de Venta". The minimum of ten leaves at least one character of name.
    if (tabla.size() >= 10 && tabla.startsWith(QLatin1String("Cabecera")))
        return tabla.mid(9);
    return tabla;
}

TextosImpresion TextosDialogoImpresion(const QString& tabla)
{
    const QString nombre = NombreRegistroImpresion(tabla);
    const QString minusculas = nombre.toLower();
    // The five texts are matched to the fields of TextosImpresion by position, so their order here
    // has to follow the struct's.
    return {QStringLiteral("Imprimir ") + nombre, nombre + QStringLiteral(" actual"),
            QStringLiteral("Selección de ") + minusculas, QStringLiteral("Búsqueda de ") + minusculas,
            // The article agrees with the kind's first word ("Facturas de Venta": "Todas las").
            (EsMasculino(nombre.section(QLatin1Char(' '), 0, 0)) ? QStringLiteral("Todos los ") : QStringLiteral("Todas las "))
                + minusculas};
}

bool TablaImprimible(const QString& tabla)
{
    // The table of one of the 22 kinds: a document kind's header table, or a record kind's own.
    bool conocida = false;
    for (const QString& clase : ClasesFormatoImpresion())
        conocida = conocida || TablaOrigenFormato(clase) == tabla;
    // The database is asked for the table only once it is known to be open; without an open
    // company database the answer is no. Capitals must agree here, as in the comparison above.
    return conocida && BaseDatosEmpresaAbierta.isOpen() && BaseDatosEmpresaAbierta.existeTabla(tabla, Qt::CaseSensitive);
}

QString TextoTablaNoImprimible(const QString& tabla)
{
    return QStringLiteral("No se pueden imprimir registros de «%1»: no es ninguna de las tablas de los formatos de "
                          "impresión de esta empresa.")
        .arg(tabla);
}

CopiasImpresion LeerCopiasImpresion(const QString& texto)
{
    const QString t = texto.trimmed();
    // An empty box and a single "0" both mean one copy. "00" does not match here and is refused
    // further down as less than one.
    if (t.isEmpty() || t == QLatin1String("0"))
        return {1, {}};
    bool ok = false;
    const int n = t.toInt(&ok);
    bool cifras = true;
    // toInt also accepts a sign, so without this test "+3" would pass as three copies. A number
    // too large for an int fails the conversion instead and gets the same message.
    for (const QChar c : t)
        cifras = cifras && c.isDigit();
    if (!ok || !cifras)
        return {0, QStringLiteral("Las copias («%1») deben ser un número de 1 a %2.").arg(t).arg(kMaximoCopias)};
    if (n < 1)
        return {0, QStringLiteral("Con %1 copias no se imprime nada: escriba un número de 1 a %2.").arg(t).arg(kMaximoCopias)};
    if (n > kMaximoCopias)
        return {0, QStringLiteral("No se pueden imprimir más de %1 copias.").arg(kMaximoCopias)};
    return {n, {}};
}

int CopiasIniciales(const QString& tabla, const QString& codigoRegistro)
{
    static const QStringList deCliente = {
        QStringLiteral("Cabecera Presupuestos de Venta"), QStringLiteral("Cabecera Facturas ProForma"),
        QStringLiteral("Cabecera Pedidos de Clientes"),   QStringLiteral("Cabecera Albaranes de Venta"),
        QStringLiteral("Cabecera Facturas de Venta"),     QStringLiteral("Cabecera Notas de Venta"),
    };
    // For tables outside the list the customer is not looked up and the dialog starts at one copy.
    if (!deCliente.contains(tabla))
        return 1;
    // Two reads follow each other: the record's customer code, then that customer's "Copias".
    // Holding the result between 1 and the maximum means the dialog opens with a number that
    // LeerCopiasImpresion accepts; a stored 0 becomes 1.
    const QString cliente = LeerCampoTabla(tabla, codigoRegistro, QStringLiteral("Cliente"), false, false);
    const int copias = ConvertirTextoAInteger(LeerCampoTabla(QStringLiteral("Clientes"), cliente, QStringLiteral("Copias"), false, false));
    return std::clamp(copias, 1, kMaximoCopias);
}

QString DestinatarioCorreoRegistro(const QString& tabla, const QString& codigoRegistro)
{
    // A customer, supplier or employee is its own receiver.
    if (tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores")
        || tabla == QLatin1String("Empleados"))
        return LeerCampoTabla(tabla, codigoRegistro, QStringLiteral("E-Mail"), false, false).trimmed();
    // Only a purchase order is addressed to a supplier; any other table that gets this far is read
    // through its "Cliente" column.
    const bool pedidoProveedor = tabla == QLatin1String("Cabecera Pedidos a Proveedores");
    const QString parte = pedidoProveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
    const QString tablaParte = pedidoProveedor ? QStringLiteral("Proveedores") : QStringLiteral("Clientes");
    const QString codigo = LeerCampoTabla(tabla, codigoRegistro, parte, false, false);
    // Without a code there is no party to look up, and the empty text stands for no receiver.
    if (codigo.isEmpty())
        return QString();
    return LeerCampoTabla(tablaParte, codigo, QStringLiteral("E-Mail"), false, false).trimmed();
}

const QStringList& OperadoresImpresion()
{
    // consulta writes these texts straight into the SQL, so whatever is added here is accepted at
    // once and has to be a valid comparison there.
    static const QStringList o = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral("<"),  QStringLiteral("<>")};
    return o;
}

bool CoincideBusqueda(const QString& valor, const QString& texto, PosicionBusqueda posicion, bool mayusculas)
{
    const Qt::CaseSensitivity cs = mayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Compared as views, so that an empty column (a Null) and an empty text are alike.
    const QStringView v(valor), t(texto);
    // A value shorter than the text sought cannot contain it, so the cases below compare pieces of
    // equal length.
    if (v.size() < t.size())
        return false;
    // For the value "Venta 12", the text "12" matches at the end and inside but not at the start.
    // An empty text matches any value at the start or end, even an empty one, whereas the search
    // inside refuses an empty value.
    switch (posicion) {
    case PosicionBusqueda::Empieza: return v.left(t.size()).compare(t, cs) == 0;
    case PosicionBusqueda::Termina: return v.right(t.size()).compare(t, cs) == 0;
    case PosicionBusqueda::Contiene: return !v.isEmpty() && v.indexOf(t, 0, cs) >= 0;
    }
    return false;
}

ResultadoImpresionDocumentos ImprimirDocumentos(const PeticionImpresionDocumentos& peticion,
                                                const ImprimirRegistro& imprimir)
{
    ResultadoImpresionDocumentos r;
    // This return comes before Fin exists, so a refused call cannot clear the flag of the run
    // still going on.
    if (dialogoEnCurso()) {
        r.motivo = QStringLiteral("Ya se está imprimiendo. Espere a que termine.");
        return r;
    }
    dialogoEnCurso() = true;
    // Clears the flag on every way out of the function, including an exception that the handler
    // below does not catch.
    struct Fin {
        ~Fin() { dialogoEnCurso() = false; }
    } fin;
    // Declared as an ImprimirRegistro and not left as a bare lambda, so that both sides of the
    // choice below have one type and RunDialogo's reference points to an object that lives as long
    // as the run.
    const ImprimirRegistro porDefecto = [](qint32 formato, qint32 numero, SuperficieImpresion* s) {
        return ImprimirDocumento(formato, numero, false, false, false, false, s);
    };
    try {
        RunDialogo(peticion, imprimir ? imprimir : porDefecto, r).ejecutar();
    } catch (const std::exception& e) {
        // Only the reason is set; the records and files gathered before the exception stay in the
        // result.
        r.motivo = DescripcionError(e);
    }
    return r;
}

QString TextoSinImpresoraDocumentos()
{
    return QStringLiteral("No hay ninguna impresora instalada en este equipo: «Imprimir» guarda cada copia en un "
                          "archivo PDF de la carpeta Impresiones, y «Crear PDF» crea el documento y lo abre.");
}

QString TextoResultadoImpresion(const ResultadoImpresionDocumentos& r)
{
    // A reason takes the place of the whole report, even when some records were printed before it
    // arose.
    if (!r.motivo.isEmpty())
        return r.motivo;
    QStringList partes;
    // Both lists must be empty, because a record that failed was still found. A run that printed
    // on paper without failures adds no part at all and gives an empty text.
    if (r.impresos.isEmpty() && r.fallos.isEmpty())
        partes << QStringLiteral("No hay ningún registro que imprimir con lo elegido.");
    if (!r.fallos.isEmpty())
        partes << QStringLiteral("No se pudo imprimir todo:\n") + r.fallos.join(QLatin1Char('\n'));
    if (!r.ficheros.isEmpty())
        partes << TextoImpresoEnPdf(r.ficheros, r.sinImpresora);
    return partes.join(QLatin1Char('\n'));
}

} // namespace brv
