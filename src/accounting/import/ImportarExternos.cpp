/*
 * Turns a loaded spreadsheet sheet into records of one company table. A workbook is opened,
 * converted to .xlsx first if need be, and a sheet's first used row becomes the column names by
 * which the mapping finds its columns. The run then has two phases: every row with cells is
 * converted to field values in memory, and only if no error was found are the rows decided and
 * written inside a single transaction. Field names, row values and sheet row numbers travel in
 * parallel lists, so their order must stay the same from the mapping to the write.
 */
#include "accounting/import/ImportarExternos.h"

#include "core/AjustesFormato.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/office/ConvertirPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace brv::importacion {
namespace {

// The line table's own field, numbered by the run.
const QString kLinea = QStringLiteral("Linea");

using Tipo = xlsx::Celda::Tipo;

// A whole number or a decimal with the program's decimal sign, as text.
std::optional<double> numeroDeTexto(const QString& texto)
{
    // Only plain digits with an optional sign, or digits on both sides of one decimal sign, count
    // as a number. With a comma as decimal sign "12,5" gives 12.5, while "1.234,5", ",5" and "1e3"
    // give nothing, so a text with thousands marks is refused and not misread.
    const QString t = texto.trimmed();
    static const QRegularExpression entero(QStringLiteral("^[+-]?\\d+$"));
    if (entero.match(t).hasMatch())
        return t.toDouble();
    // This pattern is built on each call, unlike the static one above, because it depends on the
    // decimal sign in the settings.
    const QChar coma = AjustesFormato().separadorDecimal;
    const QRegularExpression decimal(QStringLiteral("^[+-]?\\d+") + QRegularExpression::escape(QString(coma)) +
                                     QStringLiteral("\\d+$"));
    if (decimal.match(t).hasMatch())
        return QString(t).replace(coma, QLatin1Char('.')).toDouble();
    return std::nullopt;
}

// A number as the text of a text field: whole numbers as their digits.
QString textoDeNumero(double v)
{
    // Below 1e15 a whole double converts to qint64 exactly, so a numeric code 7 becomes "7" and
    // not "7.0" or an exponent form. From 1e15 on the general form is used, which gives "1e+15".
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), AjustesFormato().separadorDecimal);
}

// The value a cell gives a field of this definition, or why it gives none.
struct Conversion {
    // A null value with an empty error is a good result: it blanks the field. Callers must test
    // the error, not the value, to know whether the conversion failed.
    QVariant valor;
    QString error;
};
Conversion convertir(const xlsx::Celda& c, const dao::Field& f)
{
    // This test comes before the switch on the field type, so an empty cell is accepted for every
    // type, even those that cannot be imported.
    if (c.tipo == Tipo::Vacia)
        return {QVariant(), {}};
    if (c.tipo == Tipo::Error)
        return {{}, QStringLiteral("la celda tiene el error %1").arg(c.valor.toString())};
    switch (f.Type) {
    case dao::dbText:
    case dao::dbMemo: {
        QString t;
        switch (c.tipo) {
        case Tipo::Texto: t = c.valor.toString(); break;
        case Tipo::Numero: t = textoDeNumero(c.valor.toDouble()); break;
        default: t = FormatearValor(c.valor); break;
        }
        // As the record windows refuse it: a memo keeps its tabs and line breaks.
        if (!TextoValido(t, f.Type == dao::dbMemo)) {
            QString motivo = TextoConCaracterNoValido(QStringLiteral("el campo «%1»").arg(f.Name));
            motivo.chop(1); // the list of errors ends each with its own point
            return {{}, motivo};
        }
        // Only text fields have a length to check; a memo passes at any size. The text is refused,
        // not cut.
        if (f.Type == dao::dbText && t.size() > f.Size)
            return {{}, QStringLiteral("el texto «%1» tiene %2 caracteres y el campo admite %3")
                            .arg(t)
                            .arg(t.size())
                            .arg(f.Size)};
        return {t, {}};
    }
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbSingle:
    case dao::dbDouble:
    case dao::dbCurrency: {
        std::optional<double> n;
        if (c.tipo == Tipo::Numero)
            n = c.valor.toDouble();
        else if (c.tipo == Tipo::Texto)
            n = numeroDeTexto(c.valor.toString());
        if (!n || !std::isfinite(*n))
            return {{}, QStringLiteral("«%1» no es un número").arg(TextoCelda(c))};
        if (f.Type == dao::dbByte || f.Type == dao::dbInteger || f.Type == dao::dbLong) {
            // The whole-number and range tests must come before the cast to qint64 below, since
            // converting a double outside the range of the target type is undefined. A 256 for a
            // byte field is refused with "de 0 a 255", and so is 2.5 as not whole.
            const double minimo = f.Type == dao::dbByte ? 0 : f.Type == dao::dbInteger ? -32768 : -2147483648.0;
            const double maximo = f.Type == dao::dbByte ? 255 : f.Type == dao::dbInteger ? 32767 : 2147483647.0;
            if (*n != std::floor(*n))
                return {{}, QStringLiteral("%1 no es un número entero").arg(TextoCelda(c))};
            if (*n < minimo || *n > maximo)
                return {{}, QStringLiteral("%1 no cabe en el campo (de %2 a %3)")
                                .arg(TextoCelda(c), textoDeNumero(minimo), textoDeNumero(maximo))};
            return {qint64(*n), {}};
        }
        // The bound of a figure the record windows take.
        if (!CifraValida(*n, ClaseCifra::Importe))
            return {{}, QStringLiteral("%1 no cabe en el campo (de %2 a %3)")
                            .arg(TextoCelda(c), textoDeNumero(-kImporteMaximo), textoDeNumero(kImporteMaximo))};
        return {*n, {}};
    }
    case dao::dbDate: {
        // A date cell out of range matches neither branch and ends in the error below. So does a
        // plain number: it is not taken as a day count.
        if (c.tipo == Tipo::Fecha && FechaValida(c.valor.toDateTime().date()))
            return {c.valor.toDateTime(), {}};
        if (c.tipo == Tipo::Texto)
            if (const std::optional<QDateTime> d = LeerFechaRegional(c.valor.toString().trimmed()))
                return {*d, {}};
        return {{}, QStringLiteral("«%1» no es una fecha").arg(TextoCelda(c))};
    }
    case dao::dbBoolean: {
        if (c.tipo == Tipo::Logico)
            return {c.valor.toBool(), {}};
        // For any cell that is not text, t stays empty and only the numeric tests can match. A
        // numeric 2 means yes and 0 means no, but the text "1" is refused.
        const QString t = c.tipo == Tipo::Texto ? c.valor.toString().trimmed().toLower() : QString();
        if (t == QLatin1String("si") || t == QStringLiteral("sí") || (c.tipo == Tipo::Numero && c.valor.toDouble() != 0))
            return {true, {}};
        if (t == QLatin1String("no") || (c.tipo == Tipo::Numero && c.valor.toDouble() == 0))
            return {false, {}};
        return {{}, QStringLiteral("«%1» no es Si ni No").arg(TextoCelda(c))};
    }
    default:
        return {{}, QStringLiteral("el campo %1 no se puede importar de una hoja").arg(f.Name)};
    }
}

// Line numbers start at 1, which leaves 0 free to mean failure. A highest line of 32767 gives
// 32768, which becomes negative as a qint16, so a caller must reject everything up to 0, as
// ImportarHoja does.
qint16 siguienteLinea(const QString& fichero, const QString& articulo, const QString& tabla)
{
    try {
        dao::Database bd = dao::Database::OpenDatabase(fichero);
        qint16 linea = 0;
        // Max without rows still returns one row holding null, which is how an article without
        // lines gets 1. The article is bound as a parameter, but the table name becomes part of
        // the SQL text; ImportarHoja passes one already matched against ClasesImportacion.
        bd.PrimeraFila(QStringLiteral("SELECT Max([Linea]) FROM [%1] WHERE [Articulo]=?").arg(tabla), {articulo},
                       [&linea](const dao::FilaLeida& f) { linea = qint16(f.esNulo(0) ? 1 : int(f.doble(0)) + 1); });
        return linea == 0 ? 1 : linea;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// ---- Kinds and fields --------------------------------------------------------------

const std::array<ClaseImportacion, 5>& ClasesImportacion()
{
    // The array is static, so the pointers that ClaseImportacionDeTexto hands out stay valid for
    // the rest of the program.
    static const std::array<ClaseImportacion, 5> clases{{
        {QStringLiteral("Articulos"), true, false},
        {QStringLiteral("Clientes"), false, false},
        {QStringLiteral("Proveedores"), false, false},
        {QStringLiteral("Familias"), false, false},
        {QStringLiteral("Articulos por Codigos de Barras"), false, true},
    }};
    return clases;
}

// The comparison is exact, letter case included; a text that is no listed kind gives nullptr,
// which the caller must check.
const ClaseImportacion* ClaseImportacionDeTexto(const QString& texto)
{
    for (const ClaseImportacion& c : ClasesImportacion())
        if (c.texto == texto)
            return &c;
    return nullptr;
}

QStringList CamposAsignables(dao::Database& bd, const QString& tabla)
{
    QStringList campos;
    for (const dao::Field& f : bd.Definicion(tabla)->Fields)
        if (f.Name != kLinea)
            campos << f.Name;
    return campos;
}

QString CampoClave(dao::Database& bd, const QString& tabla)
{
    const std::shared_ptr<const dao::TableDef> def = bd.Definicion(tabla);
    if (def->Indexes.empty() || def->Indexes.front().Fields.isEmpty())
        throw ErrorNumerado(dao::errElementoNoEncontrado, QStringLiteral("La tabla %1 no tiene índice").arg(tabla));
    // An index field may carry a leading "-" for descending order, which is no part of the field's
    // name: "-Codigo" gives "Codigo".
    QString c = def->Indexes.front().Fields.front();
    return c.startsWith(QLatin1Char('-')) ? c.mid(1) : c;
}

// ---- Workbooks and sheets ----------------------------------------------------------

namespace {
xlsx::LibroXlsx abrirLibro(const QString& ruta, std::unique_ptr<QTemporaryDir>& convertido)
{
    // A path that is no file also goes straight to the reader, so the user gets its error about
    // the missing workbook and not a failed conversion.
    if (QFileInfo(ruta).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 || !QFileInfo(ruta).isFile())
        return xlsx::LibroXlsx::Abrir(ruta);
    // An older workbook is read from its .xlsx form.
    convertido = std::make_unique<QTemporaryDir>();
    // The directory is handed back through `convertido`, so the converted copy lasts as long as
    // the caller keeps it; a local one would delete the copy on return.
    const QString destino = convertido->filePath(QFileInfo(ruta).completeBaseName() + QStringLiteral(".xlsx"));
    QString motivo;
    if (!convertido->isValid() || !convertirHojaXlsx(ruta, destino, &motivo))
        throw ErrorNumerado(xlsx::kErrorLibro, motivo.isEmpty() ? QStringLiteral("No se pudo convertir el libro %1")
                                                                        .arg(QFileInfo(ruta).fileName())
                                                                : motivo);
    return xlsx::LibroXlsx::Abrir(destino);
}
} // namespace

// convertido_ must stay declared before libro_ in the class: abrirLibro assigns to it while libro_
// is being initialised, so it has to be constructed by then. The reverse order of destruction also
// releases the workbook before its temporary directory is removed.
LibroOrigen::LibroOrigen(const QString& ruta) : ruta_(ruta), libro_(abrirLibro(ruta, convertido_)) {}
// The destructor and the moves are defined here because the header only forward-declares
// QTemporaryDir, and unique_ptr needs the complete type to delete it.
LibroOrigen::~LibroOrigen() = default;
LibroOrigen::LibroOrigen(LibroOrigen&&) noexcept = default;
LibroOrigen& LibroOrigen::operator=(LibroOrigen&&) noexcept = default;

HojaOrigen CargarHojaOrigen(const LibroOrigen& libro, const QString& hoja)
{
    HojaOrigen h;
    h.celdas = libro.libro().leerHoja(hoja);
    // The reader counts rows from 0 and the spreadsheet from 1: names found at row index 2 are in
    // sheet row 3, and the first data row is then 4.
    h.primeraFilaHoja = h.celdas.primeraFila() + 1;
    // Every column adds an entry, blank headings too, so that an index in this list is also the
    // cell's column. A numeric heading 2023 is matched as the text "2023".
    for (int c = 0; c < h.celdas.columnas(); ++c)
        h.columnas << TextoCelda(h.celdas.celda(0, c));
    return h;
}

QString TextoCelda(const xlsx::Celda& c)
{
    switch (c.tipo) {
    case Tipo::Vacia: return QString();
    case Tipo::Numero: return textoDeNumero(c.valor.toDouble());
    case Tipo::Fecha: {
        const QDateTime d = c.valor.toDateTime();
        // Midnight is taken as a date without a time, so the hour is shown only when it is
        // something else.
        return d.time() == QTime(0, 0) ? FormatearValor(d.date()) : FormatearValor(d.date()) + d.toString(QStringLiteral(" HH:mm"));
    }
    case Tipo::Logico: return FormatearValor(c.valor.toBool());
    default: return c.valor.toString();
    }
}

// ---- The run -----------------------------------------------------------------------

int ColumnaDeClave(const HojaOrigen& hoja, const OpcionesImportacion& o, const QString& campoClave)
{
    // The first assignment of the key field settles the answer, even when it has no column; later
    // ones are not looked at.
    for (const Asignacion& a : o.asignaciones)
        if (a.campo == campoClave)
            return a.columna.isEmpty() ? -1 : int(hoja.columnas.indexOf(a.columna));
    return -1;
}

qint16 devolverLineaTalla(const QString& articulo, const QString& tabla)
{
    // The same numbering as the import uses, but always on the file in the global FicheroEmpresa.
    return siguienteLinea(FicheroEmpresa, articulo, tabla);
}

ResultadoImportacion ImportarHoja(const QString& ficheroEmpresa, const HojaOrigen& hoja, const OpcionesImportacion& o)
{
    ResultadoImportacion r;
    const ClaseImportacion* clase = ClaseImportacionDeTexto(o.clase);
    if (!clase)
        throw ErrorNumerado(dao::errTablaNoEncontrada, QStringLiteral("No se pueden importar datos en %1").arg(o.clase));
    dao::Database bd = dao::Database::OpenDatabase(ficheroEmpresa);
    const std::shared_ptr<const dao::TableDef> def = bd.Definicion(o.clase);
    const QString clave = CampoClave(bd, o.clase);

    // The assigned fields, each with the first sheet column of its name.
    struct Columna {
        // Points into the table definition, which `def` keeps alive until the run ends.
        const dao::Field* campo;
        int posicion;
    };
    std::vector<Columna> columnas;
    QStringList nombres;
    // An index into columnas, and so into nombres and each row's values too; it is not the
    // column's position in the sheet.
    int posicionClave = -1;
    for (const Asignacion& a : o.asignaciones) {
        const dao::Field* f = def->campo(a.campo);
        const int p = a.columna.isEmpty() ? -1 : int(hoja.columnas.indexOf(a.columna));
        // An assignment to an unknown field, without a column, or to a column the sheet lacks is
        // dropped without an error. Only a missing key column stops the run, just below.
        if (!f || p < 0 || f->Name == kLinea)
            continue;
        if (f->Name.compare(clave, Qt::CaseInsensitive) == 0)
            posicionClave = int(columnas.size());
        columnas.push_back({f, p});
        nombres << f->Name;
    }
    if (posicionClave < 0)
        throw ErrorNumerado(dao::errElementoNoEncontrado,
                            QStringLiteral("Debe de elegir alguna columna del fichero de origen como campo ") + clave);

    // Every row checked, nothing written yet.
    std::vector<QVariantList> filas;
    std::vector<int> filasHoja;
    QHash<QString, int> claves; // the sheet row of each key met, for a kind of one record per key
    // The rows that hold no cell at all are blank without being looked at.
    r.vacias = int(hoja.numeroFilas());
    for (const xlsx::CeldasHoja::FilaConCeldas& fila : hoja.celdas.filasConCeldas()) {
        if (fila.fila == 0)
            continue; // the column names
        // The count began with all data rows, so each row met here is taken off and put back if
        // its assigned cells turn out empty. With 10 data rows, 7 of them holding cells and 1 of
        // those blank in the assigned columns, the result is 10 - 7 + 1 = 4.
        --r.vacias;
        // Row 0 holds the names, so row 5 of the range is data row 4; with the names in sheet row
        // 1 it is reported as row 6.
        const size_t i = size_t(fila.fila - 1);
        const int n = hoja.filaHoja(i);
        QVariantList valores;
        std::vector<FilaErronea> erroresFila;
        bool vacia = true;
        bool claveMala = false;
        valores.reserve(qsizetype(columnas.size()));
        for (const Columna& c : columnas) {
            const xlsx::Celda& celda = xlsx::CeldasHoja::celdaDe(fila, c.posicion);
            vacia = vacia && celda.tipo == Tipo::Vacia;
            Conversion v = convertir(celda, *c.campo);
            if (!v.error.isEmpty()) {
                erroresFila.push_back({n, hoja.columnas.value(c.posicion), v.error});
                // The value is not yet appended, so the size of the list is the index of the
                // current column. This must stay before the push_back.
                claveMala = claveMala || valores.size() == qsizetype(posicionClave);
            }
            valores.push_back(std::move(v.valor));
        }
        if (vacia) {
            ++r.vacias;
            continue;
        }
        // A row whose key cell is empty is passed over whatever else it
        // holds: it names no record. A key cell that holds something it
        // cannot give is a bad value like any other.
        const QVariant& valorClave = valores[posicionClave];
        // A key that failed to convert is null as well, so without claveMala it would be counted
        // as a row without key and its error lost. Leaving here also drops the errors of the row's
        // other cells, which are only added to the result further down.
        if (!claveMala && (valorClave.isNull() || valorClave.toString().isEmpty())) {
            ++r.sinClave;
            continue;
        }
        const bool buena = erroresFila.empty();
        r.errores.insert(r.errores.end(), erroresFila.begin(), erroresFila.end());
        // Letter case is ignored, so "ab1" and "AB1" are the same key. Only good rows are
        // remembered: a repeat of a key whose first row has errors is not reported until that row
        // is corrected. Line kinds may repeat an article freely.
        if (buena && !clase->lineas) {
            const QString texto = valorClave.toString();
            const auto repetida = claves.constFind(texto.toUpper());
            if (repetida != claves.constEnd()) {
                r.errores.push_back({n, hoja.columnas.value(columnas[size_t(posicionClave)].posicion),
                                     QStringLiteral("el código %1 ya está en la fila %2").arg(texto).arg(*repetida)});
                continue;
            }
            claves.insert(texto.toUpper(), n);
        }
        if (buena) {
            filas.push_back(std::move(valores));
            filasHoja.push_back(n);
        }
    }
    // The caller learns of bad rows from this list, not from an exception; importados is still 0
    // here.
    if (!r.errores.empty())
        return r;

    // Every row decided before the first write: under "Preguntar" every
    // question is asked before the transaction begins; the other choices
    // ask nothing and decide inside it, with the table held.
    ImportacionClaves::Opciones opciones;
    opciones.modo = o.modo;
    // Price-only is ignored for a kind that does not allow it. When it applies, soloExistentes
    // goes with it, so that codes the table lacks are not added as new records.
    opciones.soloPrecios = clase->precios && o.soloPrecios;
    opciones.soloExistentes = opciones.soloPrecios;
    opciones.preguntar = o.preguntar;
    ImportacionClaves importacion(bd, o.clase, nombres, opciones);
    std::vector<DestinoFila> destinos;
    auto decidir = [&] {
        destinos.reserve(filas.size());
        for (const QVariantList& f : filas) {
            DestinoFila d = importacion.decidir(f);
            // A line kind adds a line for an article that has lines already.
            if (clase->lineas && d == DestinoFila::Sobrescribir)
                d = DestinoFila::Nueva;
            if (d == DestinoFila::Omitir)
                ++r.existentes;
            destinos.push_back(d);
        }
        r.desconocidos = importacion.desconocidas();
        // Every omitted row was counted above, the unknown codes included, so these are taken out
        // again: 5 omitted with 2 unknown leaves 3 existing.
        r.existentes -= r.desconocidos;
    };
    // Questions wait for the user, and asking them inside the transaction would keep it open
    // meanwhile.
    const bool pregunta = o.modo == Sobreescritura::Preguntar;
    if (pregunta)
        decidir();

    bd.Transaccion([&] {
        if (!pregunta)
            decidir();
        const size_t total = filas.size();
        for (size_t i = 0; i < total; ++i) {
            // Reported every 256 rows and at the last one, before the skip below, so omitted rows
            // count too and the end is always 100. With 1000 rows, i = 256 gives 257 * 100 / 1000
            // = 25.
            if (o.progreso && (i % 256 == 0 || i + 1 == total))
                o.progreso(int((i + 1) * 100 / total));
            if (destinos[i] == DestinoFila::Omitir)
                continue;
            // Left empty for kinds without lines; escribir receives it either way.
            std::function<void(dao::Recordset&)> linea;
            if (clase->lineas)
                linea = [&, i](dao::Recordset& rs) {
                    const QString articulo = filas[i].value(posicionClave).toString();
                    // The number is asked for as each row is written, not once beforehand, because
                    // several rows may belong to the same article and each needs its own.
                    const qint16 n = siguienteLinea(ficheroEmpresa, articulo, o.clase);
                    if (n <= 0)
                        throw ErrorNumerado(dao::errNoSePuedeAbrir,
                                            QStringLiteral("No se pudo numerar la línea del artículo %1").arg(articulo));
                    rs.setValue(kLinea, n);
                };
            try {
                importacion.escribir(destinos[i], filas[i], linea);
            } catch (const ErrorNumerado& e) {
                // The error keeps its number and gains the sheet row. Throwing on out of the
                // lambda is what makes the transaction fail as a whole, so it must not be
                // swallowed here.
                throw ErrorNumerado(e.numero(), QStringLiteral("Fila %1: ").arg(filasHoja[i]) + e.descripcion());
            }
            ++r.importados;
        }
    });
    return r;
}

QString TextoErrores(const std::vector<FilaErronea>& errores, int cuantos)
{
    QStringList l;
    // Each entry is one bad cell, so a row with two of them takes two lines.
    for (size_t i = 0; i < errores.size() && int(i) < cuantos; ++i)
        l << QStringLiteral("Fila %1, columna «%2»: %3.").arg(errores[i].fila).arg(errores[i].columna, errores[i].motivo);
    // With 20 errors and a limit of 15, the text has 15 lines and then "... y 5 errores más."
    if (int(errores.size()) > cuantos)
        l << QStringLiteral("... y %1 errores más.").arg(int(errores.size()) - cuantos);
    return l.join(QLatin1Char('\n'));
}

} // namespace brv::importacion
