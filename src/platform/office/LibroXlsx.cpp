#include "platform/office/LibroXlsx.h"

#include "platform/Errores.h"
#include "platform/xml/DocumentoXml.h"
#include "platform/xml/LectorXml.h"
#include "platform/zip/Zip.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace brv::xlsx {
namespace {

[[noreturn]] void fallo(const QString& texto) { throw ErrorNumerado(kErrorLibro, texto); }

// The namespace of a sheet's relationship id, in transitional and strict workbooks.
const QString kEspacioRelaciones = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kEspacioRelacionesEstricto = QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships");

// The most bytes a part of a workbook may unpack to; a part past it is
// refused before more of it is read, so a small file that unpacks to
// gigabytes never fills the memory. The sheet and its texts are read as
// they stream in (LectorXml), keeping only the cells and texts there are:
// 128 MiB of XML is some three and a half million cells (about 36 bytes
// each), a list of 100,000 articles or customers with 35 columns. The
// workbook, its relationships and its styles are read whole, as a tree
// that takes some twenty times their size: a program saves them in a few
// kilobytes, a few megabytes at the most, and 16 MiB holds any of them.
constexpr qint64 kMaximoParte = qint64(128) << 20;
constexpr qint64 kMaximoParteEntera = qint64(16) << 20;

xml::DocumentoXml parte(const QString& ruta, const QString& nombre)
{
    return xml::DocumentoXml::DesdeTexto(zip::LeerEntradaZip(ruta, nombre, kMaximoParteEntera));
}

// A part read as it streams in, under the same bound.
class ParteEnFlujo {
public:
    ParteEnFlujo(const QString& ruta, const QString& nombre)
        : entrada_(ruta, nombre, kMaximoParte,
                   QStringLiteral("la parte %1 del libro ocupa más de %2 MB").arg(nombre).arg(kMaximoParte >> 20)),
          xml_([this](char* destino, qint64 n) { return entrada_.leer(destino, n); })
    {
    }
    xml::LectorXml& xml() { return xml_; }

private:
    zip::LectorEntradaZip entrada_;
    xml::LectorXml xml_;
};

// The text of a string item (<si> of the shared strings, <is> of a cell)
// whose start the reader stands on: its own <t>, or its runs' <t>, leaving
// out the phonetic guides (<rPh>). Leaves the reader on the item's end.
QString textoCadena(xml::LectorXml& x)
{
    QString s;
    if (x.vacio())
        return s;
    int profundidad = 0, enFonetica = 0;
    bool enTexto = false;
    while (x.siguiente()) {
        switch (x.nodo()) {
        case xml::LectorXml::Nodo::Inicio: {
            const QString n = x.nombreLocal();
            if (n == QLatin1String("rPh"))
                enFonetica += x.vacio() ? 0 : 1;
            else if (n == QLatin1String("t") && !enFonetica)
                enTexto = !x.vacio();
            if (!x.vacio())
                ++profundidad;
            break;
        }
        case xml::LectorXml::Nodo::Fin:
            if (profundidad == 0)
                return s;
            --profundidad;
            if (x.nombreLocal() == QLatin1String("rPh"))
                --enFonetica;
            else if (x.nombreLocal() == QLatin1String("t"))
                enTexto = false;
            break;
        case xml::LectorXml::Nodo::Texto:
            if (enTexto)
                s += x.texto();
            break;
        case xml::LectorXml::Nodo::Otro: break;
        }
    }
    return s;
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

// A cell reference ("C7") as its column and row from 0 (2 and 6). `fuera`
// when it has the form of one but lies past the sheet's last column or
// row; both -1 when it is no reference (the cell then follows the one
// before it).
struct Referencia {
    int columna = -1, fila = -1;
    bool fuera = false;
};
Referencia referencia(const QString& r)
{
    Referencia ref;
    qsizetype i = 0;
    qint64 columna = 0;
    for (; i < r.size(); ++i) {
        char16_t c = r[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c < u'A' || c > u'Z')
            break;
        // Past the last column the count stops growing: any number of letters is simply too far.
        if (columna <= kUltimaColumna + 1)
            columna = columna * 26 + (c - u'A' + 1);
    }
    qint64 fila = 0;
    for (qsizetype j = i; j < r.size(); ++j) {
        const char16_t c = r[j].unicode();
        if (c < u'0' || c > u'9')
            return ref;
        if (fila <= kUltimaFila + 1)
            fila = fila * 10 + (c - u'0');
    }
    if (i == 0 || i == r.size() || fila < 1)
        return ref;
    ref.fuera = columna - 1 > kUltimaColumna || fila - 1 > kUltimaFila;
    ref.columna = int(std::min<qint64>(columna - 1, kUltimaColumna + 1));
    ref.fila = int(std::min<qint64>(fila - 1, kUltimaFila + 1));
    return ref;
}

QString fueraDeLaHoja(const QString& celda)
{
    return QStringLiteral("la celda %1 está fuera de la hoja, que acaba en la columna XFD y la fila 1048576").arg(celda);
}

// A serial day number of the workbook as a date and time; an invalid one
// when it names no day from the workbook's first to 31-12-9999 (a number
// under a date format that is no date, NaN or 1e308, is kept as a number).
QDateTime fechaDeSerie(double serie, bool de1904)
{
    // 2958465 is 31-12-9999 in either count, give or take 1462 days.
    if (!std::isfinite(serie) || serie < 0 || serie >= 2958466)
        return {};
    const double dias = std::floor(serie);
    QDate d;
    if (de1904)
        d = QDate(1904, 1, 1).addDays(qint64(dias));
    else if (dias >= 61)
        d = QDate(1899, 12, 30).addDays(qint64(dias));
    else // before 1 March 1900 the workbook counts a 29 February that never was
        d = QDate(1899, 12, 31).addDays(qint64(dias));
    if (!d.isValid() || d.year() > 9999)
        return {};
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
            ParteEnFlujo sst(ruta, compartidas);
            while (sst.xml().siguiente())
                if (sst.xml().nodo() == xml::LectorXml::Nodo::Inicio && sst.xml().nombreLocal() == QLatin1String("si"))
                    l.compartidas_ << textoCadena(sst.xml());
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

const Celda& CeldasHoja::celdaDe(const FilaConCeldas& fila, int columna)
{
    static const Celda vacia;
    const auto it = std::lower_bound(fila.celdas.begin(), fila.celdas.end(), columna,
                                     [](const CeldaEn& c, int col) { return c.columna < col; });
    return it != fila.celdas.end() && it->columna == columna ? it->celda : vacia;
}

const CeldasHoja::FilaConCeldas* CeldasHoja::buscarFila(int fila) const
{
    const auto it = std::lower_bound(conCeldas_.begin(), conCeldas_.end(), fila,
                                     [](const FilaConCeldas& f, int n) { return f.fila < n; });
    return it != conCeldas_.end() && it->fila == fila ? &*it : nullptr;
}

const Celda& CeldasHoja::celda(int fila, int columna) const
{
    static const Celda vacia;
    const FilaConCeldas* f = buscarFila(fila);
    return f ? celdaDe(*f, columna) : vacia;
}

std::vector<Celda> CeldasHoja::fila(int fila) const
{
    std::vector<Celda> r(static_cast<size_t>(columnas_));
    if (const FilaConCeldas* f = buscarFila(fila))
        for (const CeldaEn& c : f->celdas)
            r[size_t(c.columna)] = c.celda;
    return r;
}

CeldasHoja CeldasHoja::DeFilas(std::vector<std::vector<Celda>> filas)
{
    CeldasHoja h;
    h.filas_ = int(filas.size());
    for (size_t f = 0; f < filas.size(); ++f) {
        h.columnas_ = std::max(h.columnas_, int(filas[f].size()));
        FilaConCeldas fila{int(f), {}};
        for (size_t c = 0; c < filas[f].size(); ++c)
            if (filas[f][c].tipo != Celda::Tipo::Vacia)
                fila.celdas.push_back({int(c), std::move(filas[f][c])});
        if (!fila.celdas.empty())
            h.conCeldas_.push_back(std::move(fila));
    }
    return h;
}

CeldasHoja LibroXlsx::leerHoja(const QString& nombre) const
{
    const Hoja* hoja = nullptr;
    for (const Hoja& h : hojas_)
        if (h.nombre == nombre)
            hoja = &h;
    const QString fichero = QFileInfo(ruta_).fileName();
    if (!hoja)
        fallo(QStringLiteral("El libro %1 no tiene la hoja «%2»").arg(fichero, nombre));

    // Only the cells that hold a value, at their place in the sheet, by row
    // as they come (a sheet lists them in order; one that does not is put
    // in order at the end).
    using FilaConCeldas = CeldasHoja::FilaConCeldas;
    std::vector<FilaConCeldas> filas;
    bool enOrden = true;
    const auto anadir = [&](int fila, int columna, Celda&& celda) {
        if (filas.empty() || filas.back().fila != fila) {
            enOrden = enOrden && (filas.empty() || filas.back().fila < fila);
            filas.push_back({fila, {}});
        }
        std::vector<CeldasHoja::CeldaEn>& celdas = filas.back().celdas;
        enOrden = enOrden && (celdas.empty() || celdas.back().columna < columna);
        celdas.push_back({columna, std::move(celda)});
    };
    try {
        ParteEnFlujo flujo(ruta_, hoja->parte);
        xml::LectorXml& x = flujo.xml();
        int siguienteFila = 0, numeroFila = 0, siguienteColumna = 0;
        bool enDatos = false; // inside <sheetData>, where the rows and their cells are
        while (x.siguiente()) {
            if (x.nodo() == xml::LectorXml::Nodo::Fin && x.nombreLocal() == QLatin1String("sheetData"))
                enDatos = false;
            if (x.nodo() != xml::LectorXml::Nodo::Inicio)
                continue;
            const QString elemento = x.nombreLocal();
            if (elemento == QLatin1String("sheetData")) {
                enDatos = !x.vacio();
                continue;
            }
            if (!enDatos)
                continue;
            if (elemento == QLatin1String("row")) {
                const QString r = x.atributo("r");
                bool conNumero = false;
                const qint64 n = r.trimmed().toLongLong(&conNumero);
                if (conNumero && n > kUltimaFila + 1)
                    fallo(QStringLiteral("la fila %1 está fuera de la hoja, que acaba en la fila 1048576").arg(r));
                numeroFila = conNumero && n >= 1 ? int(n - 1) : siguienteFila;
                if (numeroFila > kUltimaFila)
                    fallo(QStringLiteral("la hoja tiene más filas de las 1048576 que caben en ella"));
                siguienteFila = numeroFila + 1;
                siguienteColumna = 0;
                continue;
            }
            if (elemento != QLatin1String("c"))
                continue;
            const QString ref = x.atributo("r");
            const Referencia donde = referencia(ref);
            if (donde.fuera)
                fallo(fueraDeLaHoja(ref));
            const int col = donde.columna < 0 ? siguienteColumna : donde.columna;
            if (col > kUltimaColumna)
                fallo(QStringLiteral("la fila %1 tiene celdas más allá de la columna XFD").arg(numeroFila + 1));
            siguienteColumna = col + 1;
            const QString t = x.atributo("t");
            const QString s = x.atributo("s");
            // The cell's value (<v>) and its inline text (<is>), to its end.
            QString valor, enLinea;
            bool conValor = false;
            if (!x.vacio()) {
                int profundidad = 0;
                bool enValor = false;
                while (x.siguiente()) {
                    const xml::LectorXml::Nodo nodo = x.nodo();
                    if (nodo == xml::LectorXml::Nodo::Inicio) {
                        const QString n = x.nombreLocal();
                        if (n == QLatin1String("is") && profundidad == 0) {
                            enLinea += textoCadena(x);
                            continue;
                        }
                        if (n == QLatin1String("v") && profundidad == 0) {
                            conValor = true;
                            enValor = !x.vacio();
                        }
                        if (!x.vacio())
                            ++profundidad;
                    } else if (nodo == xml::LectorXml::Nodo::Fin) {
                        if (profundidad == 0)
                            break;
                        --profundidad;
                        enValor = false;
                    } else if (nodo == xml::LectorXml::Nodo::Texto && enValor) {
                        valor += x.texto();
                    }
                }
            }
            Celda celda;
            if (t == QLatin1String("inlineStr")) {
                celda = {Celda::Tipo::Texto, enLinea};
            } else if (!conValor) {
                continue; // a cell with a style and no value
            } else if (t == QLatin1String("s")) {
                bool ok = false;
                const int i = valor.toInt(&ok);
                if (!ok || i < 0 || i >= compartidas_.size())
                    fallo(QStringLiteral("la celda %1 nombra un texto que el libro no tiene").arg(ref));
                celda = {Celda::Tipo::Texto, compartidas_[i]};
            } else if (t == QLatin1String("str")) {
                celda = {Celda::Tipo::Texto, valor};
            } else if (t == QLatin1String("b")) {
                celda = {Celda::Tipo::Logico, valor.trimmed() == QLatin1String("1")};
            } else if (t == QLatin1String("e")) {
                celda = {Celda::Tipo::Error, valor};
            } else if (t == QLatin1String("d")) {
                const QDateTime d = QDateTime::fromString(valor.trimmed(), Qt::ISODateWithMs);
                celda = d.isValid() ? Celda{Celda::Tipo::Fecha, QDateTime(d.date(), d.time())}
                                    : Celda{Celda::Tipo::Texto, valor};
            } else {
                bool ok = false;
                const double n = valor.trimmed().toDouble(&ok);
                if (!ok)
                    fallo(QStringLiteral("la celda %1 no tiene un número válido").arg(ref));
                const int estilo = s.toInt();
                const QDateTime fecha = estilo >= 0 && size_t(estilo) < estiloFecha_.size() && estiloFecha_[size_t(estilo)]
                                            ? fechaDeSerie(n, fecha1904_)
                                            : QDateTime();
                celda = fecha.isValid() ? Celda{Celda::Tipo::Fecha, fecha} : Celda{Celda::Tipo::Numero, n};
            }
            if (celda.tipo == Celda::Tipo::Texto && celda.valor.toString().isEmpty())
                continue;
            anadir(donde.fila >= 0 ? donde.fila : numeroFila, col, std::move(celda));
        }
    } catch (const ErrorNumerado& e) {
        if (e.numero() == kErrorLibro && e.descripcion().startsWith(QStringLiteral("El libro")))
            throw;
        fallo(QStringLiteral("No se puede leer la hoja «%1» del libro %2: %3").arg(nombre, fichero, e.descripcion()));
    }

    if (!enOrden) {
        // In sheet order; of a cell written twice, the later one.
        struct Leida {
            int fila, columna;
            Celda celda;
        };
        std::vector<Leida> leidas;
        for (FilaConCeldas& f : filas)
            for (CeldasHoja::CeldaEn& c : f.celdas)
                leidas.push_back({f.fila, c.columna, std::move(c.celda)});
        filas.clear();
        std::stable_sort(leidas.begin(), leidas.end(), [](const Leida& a, const Leida& b) {
            return a.fila != b.fila ? a.fila < b.fila : a.columna < b.columna;
        });
        for (size_t i = 0; i < leidas.size(); ++i) {
            Leida& l = leidas[i];
            if (i + 1 < leidas.size() && leidas[i + 1].fila == l.fila && leidas[i + 1].columna == l.columna)
                continue;
            if (filas.empty() || filas.back().fila != l.fila)
                filas.push_back({l.fila, {}});
            filas.back().celdas.push_back({l.columna, std::move(l.celda)});
        }
    }

    CeldasHoja h;
    if (filas.empty())
        return h;
    int primeraColumna = kUltimaColumna, ultimaColumna = 0;
    for (const FilaConCeldas& f : filas) {
        primeraColumna = std::min(primeraColumna, f.celdas.front().columna);
        ultimaColumna = std::max(ultimaColumna, f.celdas.back().columna);
    }
    h.primeraFila_ = filas.front().fila;
    h.primeraColumna_ = primeraColumna;
    h.filas_ = filas.back().fila - filas.front().fila + 1;
    h.columnas_ = ultimaColumna - primeraColumna + 1;
    for (FilaConCeldas& f : filas) {
        f.fila -= h.primeraFila_;
        for (CeldasHoja::CeldaEn& c : f.celdas)
            c.columna -= primeraColumna;
    }
    h.conCeldas_ = std::move(filas);
    return h;
}

} // namespace brv::xlsx
