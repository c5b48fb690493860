#include "platform/office/LibroXlsx.h"

#include "platform/Errores.h"
#include "platform/xml/DocumentoXml.h"
#include "platform/zip/Zip.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace brv::xlsx {
namespace {

[[noreturn]] void fallo(const QString& texto) { throw ErrorNumerado(kErrorLibro, texto); }

// The namespace of a sheet's relationship id, in transitional and strict workbooks.
const QString kEspacioRelaciones = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kEspacioRelacionesEstricto = QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships");

xml::DocumentoXml parte(const QString& ruta, const QString& nombre)
{
    return xml::DocumentoXml::DesdeTexto(zip::LeerEntradaZip(ruta, nombre));
}

// The folder of a part ("xl/" for "xl/workbook.xml").
QString carpetaDe(const QString& parte)
{
    const qsizetype i = parte.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : parte.left(i + 1);
}

// A relationship's target as a part name: relative to the folder of the
// part that names it, or from the root when it starts with "/".
QString destino(const QString& carpeta, const QString& objetivo)
{
    if (objetivo.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(objetivo.mid(1));
    return QDir::cleanPath(carpeta + objetivo);
}

// The relationships of a part: id → target part, and type → target part.
struct Relaciones {
    QHash<QString, QString> porId;
    QHash<QString, QString> porTipo; // the type's last segment ("sharedStrings")
};
Relaciones relaciones(const QString& ruta, const QStringList& entradas, const QString& deParte)
{
    Relaciones r;
    const QString carpeta = carpetaDe(deParte);
    const QString nombre = carpeta + QStringLiteral("_rels/") + deParte.mid(carpeta.size()) + QStringLiteral(".rels");
    if (!entradas.contains(nombre))
        return r;
    const xml::DocumentoXml doc = parte(ruta, nombre); // held while its elements are read
    for (const xml::NodoXml& n : doc.porNombreLocal(QStringLiteral("Relationship"))) {
        if (n.atributo(QStringLiteral("TargetMode")) == QLatin1String("External"))
            continue;
        const QString objetivo = destino(carpeta, n.atributo(QStringLiteral("Target")));
        r.porId.insert(n.atributo(QStringLiteral("Id")), objetivo);
        r.porTipo.insert(n.atributo(QStringLiteral("Type")).section(QLatin1Char('/'), -1), objetivo);
    }
    return r;
}

// Whether a number format shows a date or a time: the built-in ones, and a
// code of its own with a day, month, year, hour or second in it (outside
// quoted text, escaped characters and colours or conditions in brackets).
bool esFormatoFecha(int id, const QString& codigo)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (codigo.isEmpty())
        return false;
    QString c = codigo;
    static const QRegularExpression citas(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]|_.|\\*."));
    c.remove(citas);
    for (const QChar ch : c) {
        const QChar l = ch.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h') ||
            l == QLatin1Char('s'))
            return true;
    }
    return false;
}

// The text of a string item (<si> or <is>): its own <t>, or its runs' <t>,
// leaving out the phonetic guides.
QString textoCadena(const xml::NodoXml& si)
{
    QString s;
    for (const xml::NodoXml& h : si.hijos()) {
        if (h.nombreLocal() == QLatin1String("t"))
            s += h.texto();
        else if (h.nombreLocal() == QLatin1String("r"))
            for (const xml::NodoXml& t : h.hijos(QStringLiteral("t")))
                s += t.texto();
    }
    return s;
}

// A cell reference's column from 0 ("C7" gives 2) and row from 0; -1 when
// the reference is not one.
std::pair<int, int> referencia(const QString& r)
{
    int columna = 0, i = 0;
    for (; i < r.size() && r[i].isLetter(); ++i)
        columna = columna * 26 + (r[i].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int fila = r.mid(i).toInt(&ok);
    if (i == 0 || !ok || fila < 1)
        return {-1, -1};
    return {columna - 1, fila - 1};
}

// A serial day number of the workbook as a date and time.
QDateTime fechaDeSerie(double serie, bool de1904)
{
    const double dias = std::floor(serie);
    QDate d;
    if (de1904)
        d = QDate(1904, 1, 1).addDays(qint64(dias));
    else if (dias >= 61)
        d = QDate(1899, 12, 30).addDays(qint64(dias));
    else // before 1 March 1900 the workbook counts a 29 February that never was
        d = QDate(1899, 12, 31).addDays(qint64(dias));
    const qint64 ms = qint64(std::llround((serie - dias) * 86400000.0));
    return QDateTime(d, QTime(0, 0)).addMSecs(ms);
}

} // namespace

LibroXlsx LibroXlsx::Abrir(const QString& ruta)
{
    const QString fichero = QFileInfo(ruta).fileName();
    if (!QFileInfo(ruta).isFile())
        fallo(QStringLiteral("No existe el libro %1").arg(QDir::toNativeSeparators(ruta)));
    LibroXlsx l;
    l.ruta_ = ruta;
    try {
        const QStringList entradas = zip::EntradasZip(ruta);
        // The workbook part, as the package's relationships name it.
        QString libro = relaciones(ruta, entradas, QString()).porTipo.value(QStringLiteral("officeDocument"));
        if (libro.isEmpty())
            libro = QStringLiteral("xl/workbook.xml");
        if (!entradas.contains(libro))
            fallo(QStringLiteral("El fichero %1 no es un libro de Excel (.xlsx)").arg(fichero));
        const Relaciones rel = relaciones(ruta, entradas, libro);
        const xml::DocumentoXml doc = parte(ruta, libro);
        const xml::NodoXml propiedades = doc.primeroPorNombreLocal(QStringLiteral("workbookPr"));
        const QString de1904 = propiedades ? propiedades.atributo(QStringLiteral("date1904")) : QString();
        l.fecha1904_ = de1904 == QLatin1String("1") || de1904 == QLatin1String("true");
        for (const xml::NodoXml& h : doc.porNombreLocal(QStringLiteral("sheet"))) {
            // The relationship id is in the relationships namespace, whatever its prefix.
            QString id = h.atributo(QStringLiteral("id"), kEspacioRelaciones);
            if (id.isEmpty())
                id = h.atributo(QStringLiteral("id"), kEspacioRelacionesEstricto);
            l.hojas_.push_back({h.atributo(QStringLiteral("name")), rel.porId.value(id)});
        }

        const QString compartidas = rel.porTipo.value(QStringLiteral("sharedStrings"));
        if (!compartidas.isEmpty() && entradas.contains(compartidas)) {
            const xml::DocumentoXml sst = parte(ruta, compartidas);
            for (const xml::NodoXml& si : sst.porNombreLocal(QStringLiteral("si")))
                l.compartidas_ << textoCadena(si);
        }

        const QString estilos = rel.porTipo.value(QStringLiteral("styles"));
        if (!estilos.isEmpty() && entradas.contains(estilos)) {
            const xml::DocumentoXml e = parte(ruta, estilos);
            QHash<int, QString> codigos;
            for (const xml::NodoXml& f : e.porNombreLocal(QStringLiteral("numFmt")))
                codigos.insert(f.atributo(QStringLiteral("numFmtId")).toInt(), f.atributo(QStringLiteral("formatCode")));
            if (const xml::NodoXml xfs = e.primeroPorNombreLocal(QStringLiteral("cellXfs")))
                for (const xml::NodoXml& xf : xfs.hijos(QStringLiteral("xf"))) {
                    const int id = xf.atributo(QStringLiteral("numFmtId")).toInt();
                    l.estiloFecha_.push_back(esFormatoFecha(id, codigos.value(id)));
                }
        }
    } catch (const ErrorNumerado& e) {
        if (e.numero() == kErrorLibro)
            throw;
        fallo(QStringLiteral("El fichero %1 no es un libro de Excel (.xlsx) que se pueda leer: %2")
                  .arg(fichero, e.descripcion()));
    }
    return l;
}

QStringList LibroXlsx::hojas() const
{
    QStringList n;
    for (const Hoja& h : hojas_)
        n << h.nombre;
    return n;
}

FilasHoja LibroXlsx::leerHoja(const QString& nombre, int* primera) const
{
    const Hoja* hoja = nullptr;
    for (const Hoja& h : hojas_)
        if (h.nombre == nombre)
            hoja = &h;
    const QString fichero = QFileInfo(ruta_).fileName();
    if (!hoja)
        fallo(QStringLiteral("El libro %1 no tiene la hoja «%2»").arg(fichero, nombre));

    struct Leida {
        int fila, columna;
        Celda celda;
    };
    std::vector<Leida> leidas;
    try {
        const xml::DocumentoXml doc = parte(ruta_, hoja->parte);
        const xml::NodoXml datos = doc.primeroPorNombreLocal(QStringLiteral("sheetData"));
        int siguienteFila = 0;
        for (const xml::NodoXml& fila : datos.hijos(QStringLiteral("row"))) {
            const QString r = fila.atributo(QStringLiteral("r"));
            const int numeroFila = r.isEmpty() ? siguienteFila : r.toInt() - 1;
            siguienteFila = numeroFila + 1;
            int siguienteColumna = 0;
            for (const xml::NodoXml& c : fila.hijos(QStringLiteral("c"))) {
                const auto [columna, enFila] = referencia(c.atributo(QStringLiteral("r")));
                const int col = columna < 0 ? siguienteColumna : columna;
                siguienteColumna = col + 1;
                const QString t = c.atributo(QStringLiteral("t"));
                const xml::NodoXml v = c.hijo(QStringLiteral("v"));
                Celda celda;
                if (t == QLatin1String("inlineStr")) {
                    celda = {Celda::Tipo::Texto, textoCadena(c.hijo(QStringLiteral("is")))};
                } else if (!v) {
                    continue; // a cell with a style and no value
                } else if (t == QLatin1String("s")) {
                    bool ok = false;
                    const int i = v.texto().toInt(&ok);
                    if (!ok || i < 0 || i >= compartidas_.size())
                        fallo(QStringLiteral("la celda %1 nombra un texto que el libro no tiene").arg(c.atributo("r")));
                    celda = {Celda::Tipo::Texto, compartidas_[i]};
                } else if (t == QLatin1String("str")) {
                    celda = {Celda::Tipo::Texto, v.texto()};
                } else if (t == QLatin1String("b")) {
                    celda = {Celda::Tipo::Logico, v.texto().trimmed() == QLatin1String("1")};
                } else if (t == QLatin1String("e")) {
                    celda = {Celda::Tipo::Error, v.texto()};
                } else if (t == QLatin1String("d")) {
                    const QDateTime d = QDateTime::fromString(v.texto().trimmed(), Qt::ISODateWithMs);
                    celda = d.isValid() ? Celda{Celda::Tipo::Fecha, QDateTime(d.date(), d.time())}
                                        : Celda{Celda::Tipo::Texto, v.texto()};
                } else {
                    bool ok = false;
                    const double n = v.texto().trimmed().toDouble(&ok);
                    if (!ok)
                        fallo(QStringLiteral("la celda %1 no tiene un número válido").arg(c.atributo("r")));
                    const int estilo = c.atributo(QStringLiteral("s")).toInt();
                    if (estilo >= 0 && size_t(estilo) < estiloFecha_.size() && estiloFecha_[size_t(estilo)])
                        celda = {Celda::Tipo::Fecha, fechaDeSerie(n, fecha1904_)};
                    else
                        celda = {Celda::Tipo::Numero, n};
                }
                if (celda.tipo == Celda::Tipo::Texto && celda.valor.toString().isEmpty())
                    continue;
                leidas.push_back({enFila >= 0 ? enFila : numeroFila, col, celda});
            }
        }
    } catch (const ErrorNumerado& e) {
        if (e.numero() == kErrorLibro && e.descripcion().startsWith(QStringLiteral("El libro")))
            throw;
        fallo(QStringLiteral("No se puede leer la hoja «%1» del libro %2: %3").arg(nombre, fichero, e.descripcion()));
    }

    FilasHoja filas;
    if (primera)
        *primera = 0;
    if (leidas.empty())
        return filas;
    int primeraFila = leidas.front().fila, ultimaFila = primeraFila, primeraColumna = leidas.front().columna,
        ultimaColumna = primeraColumna;
    for (const Leida& l : leidas) {
        primeraFila = std::min(primeraFila, l.fila);
        ultimaFila = std::max(ultimaFila, l.fila);
        primeraColumna = std::min(primeraColumna, l.columna);
        ultimaColumna = std::max(ultimaColumna, l.columna);
    }
    if (primera)
        *primera = primeraFila;
    filas.assign(size_t(ultimaFila - primeraFila + 1), std::vector<Celda>(size_t(ultimaColumna - primeraColumna + 1)));
    for (Leida& l : leidas)
        filas[size_t(l.fila - primeraFila)][size_t(l.columna - primeraColumna)] = std::move(l.celda);
    return filas;
}

} // namespace brv::xlsx
