/*
 * Moves a list definition to and from an INI file. Reading takes two steps:
 * lee_fichero_personalizado gives the table, and aplica_fichero_personalizado then lays the rest
 * over a definition already filled for that table. Names are matched against what the program
 * offers and replaced by its own spelling before use. The reading and writing functions put the
 * process back in the program folder on leaving, even by exception.
 */
#include "reports/lists/FicheroPersonalizado.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/Errores.h"
#include "platform/settings/Ini.h"

#include <QDir>
#include <QFileInfo>

namespace brv {
namespace {

const QString kFichero = QStringLiteral("Fichero");
const QString kCampos = QStringLiteral("Campos");
const QString kSeleccion = QStringLiteral("Seleccion");
const QString kOpciones = QStringLiteral("Opciones");
// The mark of a ticked entry or option. It is compared exactly, so a value such as "si" counts as
// not ticked.
const QString kSi = QStringLiteral("SI");

[[noreturn]] void rechazar(const QString& fichero, const QString& motivo)
{
    throw FicheroListadoRechazado(QStringLiteral("No se puede abrir el listado personalizado ") +
                                  QDir::toNativeSeparators(fichero) + QStringLiteral(": ") + motivo);
}

// A value of the file; a file that cannot be read refuses the list.
QString leer(const QString& fichero, const QString& seccion, const QString& clave)
{
    try {
        return LeerIni(fichero, seccion, clave);
    } catch (const ErrorNumerado& e) {
        rechazar(fichero, e.descripcion());
    }
}

// The name among `nombres` that `nombre` stands for, as INI names match
// (whatever the case); "" when none.
QString nombreOfrecido(const QStringList& nombres, const QString& nombre)
{
    // The offered spelling is returned, not the file's: " referencia " finds "Referencia", which
    // later exact lookups such as indexOf need.
    for (const QString& n : nombres)
        if (n.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

struct FilaFichero {
    QString campo, desde, hasta;
};

// Restores the program folder when a read or write of the file ends, however it ends.
struct CarpetaAlTerminar {
    ~CarpetaAlTerminar() { VolverACarpetaPrograma(); }
};

} // namespace

// The current folder belongs to the whole process, so relative paths used anywhere after this call
// resolve against it. Without an application path the data folder is used.
void VolverACarpetaPrograma()
{
    QDir::setCurrent(RutaAplicacion.isEmpty() ? CarpetaDatos() : RutaAplicacion);
}

TablasFicheroListado lee_fichero_personalizado(const QString& fichero)
{
    const CarpetaAlTerminar carpeta;
    if (!QFileInfo(fichero).isFile())
        rechazar(fichero, QStringLiteral("el fichero no existe."));
    TablasFicheroListado t;
    const QString tabla = leer(fichero, kFichero, QStringLiteral("Tabla"));
    const QString tabla2 = leer(fichero, kFichero, QStringLiteral("Tabla2"));
    if (tabla.isEmpty())
        rechazar(fichero, QStringLiteral("no dice qué tabla se lista."));
    t.tabla = nombreOfrecido(TablasListables(), tabla);
    if (t.tabla.isEmpty())
        rechazar(fichero, QStringLiteral("la tabla «") + tabla + QStringLiteral("» no es una de las que se listan."));
    const QString clase = ClaseDeCabecera(t.tabla);
    // Tabla2 may be missing, and then the result's tabla2 stays empty. When given, it must match
    // the class of the table, and the class's own spelling is kept.
    if (!tabla2.isEmpty()) {
        if (clase.compare(tabla2, Qt::CaseInsensitive) != 0)
            rechazar(fichero, QStringLiteral("«") + tabla2 + QStringLiteral("» no es el tipo de documento de la tabla «") +
                                  t.tabla + QStringLiteral("»."));
        t.tabla2 = clase;
    }
    return t;
}

// Works in two passes: the first reads and checks into locals and may refuse, the second copies
// them into d. Ticks and options are only added: what d already has on stays on when the file says
// nothing.
void aplica_fichero_personalizado(const QString& fichero, DefinicionListado& d)
{
    const CarpetaAlTerminar carpeta;
    // Every name first: the file is applied whole or not at all.
    QStringList claves;
    try {
        claves = ClavesIni(fichero, kCampos);
    } catch (const ErrorNumerado& e) {
        rechazar(fichero, e.descripcion());
    }
    std::vector<qsizetype> elegir;
    // A key must be in the catalogue even if its value is not SI. Positions are kept rather than
    // names because elegidos runs parallel to catalogo.
    for (const QString& c : claves) {
        const qsizetype i = d.catalogo.indexOf(nombreOfrecido(d.catalogo, c));
        if (i < 0)
            rechazar(fichero, QStringLiteral("el campo «") + c + QStringLiteral("» no es uno de los que ofrece el listado de ") +
                                  d.nombreListado() + QStringLiteral("."));
        if (leer(fichero, kCampos, c) == kSi)
            elegir.push_back(i);
    }
    std::array<FilaFichero, 4> filas;
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        const QString campo = leer(fichero, kSeleccion, QStringLiteral("CampoSeleccion") + n);
        if (campo.isEmpty())
            continue;
        FilaFichero& f = filas[size_t(i)];
        // Row index 3 chooses among calculated fields, the other rows among the table's fields.
        // Keys count from 0 while the message counts from 1, so CampoSeleccion3 is reported as row
        // 4.
        f.campo = nombreOfrecido(i == 3 ? d.calculados : d.camposTabla, campo);
        if (f.campo.isEmpty())
            rechazar(fichero, QStringLiteral("el campo de selección «") + campo +
                                  QStringLiteral("» no es uno de los que ofrece la fila %1 del listado de ").arg(i + 1) +
                                  d.nombreListado() + QStringLiteral("."));
        f.desde = leer(fichero, kSeleccion, QStringLiteral("Desde") + n);
        f.hasta = leer(fichero, kSeleccion, QStringLiteral("Hasta") + n);
    }
    const QString ordenLeido = leer(fichero, kOpciones, QStringLiteral("Orden"));
    const QString orden = ordenLeido.isEmpty() ? QString() : nombreOfrecido(d.camposTabla, ordenLeido);
    if (!ordenLeido.isEmpty() && orden.isEmpty())
        rechazar(fichero, QStringLiteral("el orden «") + ordenLeido + QStringLiteral("» no es un campo de la tabla ") +
                              d.tabla + QStringLiteral("."));
    bool opciones[4];
    // Same order as destinos below: position i links the key read with the flag it sets.
    const char* nombresOpciones[] = {"Cabecera", "Asociados", "Sumas", "Dual"};
    for (int i = 0; i < 4; ++i)
        opciones[i] = leer(fichero, kOpciones, QString::fromLatin1(nombresOpciones[i])) == kSi;

    for (qsizetype i : elegir)
        d.elegidos[size_t(i)] = true;
    for (int i = 0; i < 4; ++i) {
        const FilaFichero& f = filas[size_t(i)];
        if (f.campo.isEmpty())
            continue;
        FilaSeleccion& fila = d.filas[size_t(i)];
        fila.activa = true;
        fila.campo = f.campo;
        // campo is stored first, since the length depends on the field of the row.
        fila.longitud = d.longitudDeFila(i);
        // An empty bound keeps the one the definition already had.
        if (!f.desde.isEmpty())
            fila.desde = f.desde;
        if (!f.hasta.isEmpty())
            fila.hasta = f.hasta;
    }
    if (!orden.isEmpty())
        d.orden = orden;
    bool* destinos[] = {&d.cabecera, &d.asociados, &d.sumas, &d.dual};
    for (int i = 0; i < 4; ++i)
        if (opciones[i])
            *destinos[i] = true;
}

// Only active rows and ticked entries are written; their absence is what the reader takes as not
// chosen. The caption and the model are not saved.
void guarda_fichero_personalizado(const QString& fichero, const DefinicionListado& d)
{
    const CarpetaAlTerminar carpeta;
    std::vector<SeccionIni> s(4);
    s[0] = {kFichero, {{QStringLiteral("Tabla"), d.tabla}, {QStringLiteral("Tabla2"), d.tabla2}}};
    s[1].nombre = kCampos;
    for (const QString& c : d.elegidosEnOrden())
        s[1].claves.emplace_back(c, kSi);
    s[2].nombre = kSeleccion;
    for (int i = 0; i < 4; ++i) {
        const FilaSeleccion& f = d.filas[size_t(i)];
        if (!f.activa)
            continue;
        // The number is the row's own, so gaps remain: with rows 0 and 2 active the file has
        // CampoSeleccion0 and CampoSeleccion2, and each returns to its row.
        const QString n = QString::number(i);
        s[2].claves.emplace_back(QStringLiteral("CampoSeleccion") + n, f.campo);
        s[2].claves.emplace_back(QStringLiteral("Desde") + n, f.desde);
        s[2].claves.emplace_back(QStringLiteral("Hasta") + n, f.hasta);
    }
    s[3] = {kOpciones, {{QStringLiteral("Orden"), d.orden}}};
    const std::pair<const char*, bool> opciones[] = {
        {"Cabecera", d.cabecera}, {"Asociados", d.asociados}, {"Sumas", d.sumas}, {"Dual", d.dual}};
    for (const auto& [nombre, marcada] : opciones)
        if (marcada)
            s[3].claves.emplace_back(QString::fromLatin1(nombre), kSi);
    EscribirIniCompleto(fichero, s);
}

QString NombrePropuestoListado(const DefinicionListado& d, const QString& extension)
{
    return QStringLiteral("Listado de ") + d.nombreListado() + extension;
}

} // namespace brv
