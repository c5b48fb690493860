/*
 * Brings rows from another company's database into the open one, either one master table at a time
 * or as a carry-over of pending documents. Both runs open the source through AbrirOrigen, read its
 * rows into memory with LeerFilas, and then write within a single destination transaction. For
 * keyed tables, ImportacionClaves first decides what becomes of a row and then writes it; Hijos
 * does the same for the rows that hang from an article or a print format, and the discount grid is
 * copied by column name. Decisions on the main rows come before the first write, so questions and
 * clashes are settled while the destination is still unchanged.
 */
#include "company/modImportacionDatos.h"

#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <optional>

namespace brv {

namespace {

const QString kArticulos = QStringLiteral("Articulos");
const QString kCompuestos = QStringLiteral("Articulos Compuestos");
const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kElementos = QStringLiteral("Campos Impresion Documentos");
const QString kRejilla = QStringLiteral("Tabla Descuentos");

// The rows of a source query, kept whole: every column, by position.
struct FilasOrigen {
    // Position i here names the value at position i of each row in `filas`; later lookups by
    // indexOf depend on that match.
    QStringList columnas;
    std::vector<QVariantList> filas;
};

FilasOrigen LeerFilas(dao::Database& fuente, const QString& sql, const QVariantList& parametros = {})
{
    // The whole result is held in memory, so the recordset is finished before anything is written.
    // The column names are taken before the loop, so a query without rows still gives them.
    FilasOrigen r;
    dao::Recordset rs = fuente.OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
    r.columnas = rs.FieldNames();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList fila;
        fila.reserve(r.columnas.size());
        for (int i = 0; i < r.columnas.size(); ++i)
            fila << rs.value(i);
        r.filas.push_back(std::move(fila));
    }
    return r;
}

// The source file, read-only on a connection of its own; never the destination itself.
dao::Database AbrirOrigen(const QString& origen, const dao::Database& destino)
{
    // A blank name is refused first, so the user gets a message about the missing choice rather
    // than one about a file that cannot be opened.
    if (origen.trimmed().isEmpty())
        throw dao::ErrorDao(dao::errFicheroNoEncontrado, QStringLiteral("No se ha elegido la empresa de origen"));
    // Checked before opening, so that a run never reads from the file it is about to write to.
    if (EsLaMismaEmpresa(origen, destino))
        throw dao::ErrorDao(dao::errEnUso, QStringLiteral("La empresa de origen es la empresa abierta; elija el "
                                                          "fichero de otra empresa"));
    return dao::Database::OpenDatabase(origen, false, true);
}

// The first column of the first index of a table as a file defines it (its
// first column when it has no index).
QString PrimeraColumnaClave(const dao::Database& bd, const QString& tabla)
{
    // The result only serves to order the source rows. An index field may carry a leading '-' as
    // its direction mark; it is cut off because the caller puts the name between brackets in its
    // SQL, so "-Codigo" gives "Codigo".
    const std::shared_ptr<const dao::TableDef> def = bd.Definicion(tabla);
    if (def->Indexes.empty() || def->Indexes.front().Fields.isEmpty())
        return def->Fields.at(0).Name;
    const QString c = def->Indexes.front().Fields.front();
    return c.startsWith(QLatin1Char('-')) ? c.mid(1) : c;
}

// Called before a table is queried, so that a source lacking it is reported by the table's name.
void ComprobarTablaOrigen(const dao::Database& fuente, const QString& tabla)
{
    if (!fuente.existeTabla(tabla))
        throw dao::ErrorDao(dao::errTablaNoEncontrada,
                            QStringLiteral("La empresa de origen no tiene la tabla %1").arg(tabla));
}

// Whole percent, rounded down: 1 of 3 gives 33. A total of zero gives 100, which also avoids
// dividing by zero.
int Porcentaje(size_t hecho, size_t total) { return total == 0 ? 100 : int(100 * hecho / total); }

// The keyed children of a written record (an article's composite lines, a
// format's elements): the source's rows of the parent, each written over the
// destination's row of the same key or added.
class Hijos {
public:
    // Keeps references to both databases, so they must outlive this object. `orden` goes into the
    // SQL as written and needs its own brackets, while the table and parent column are bracketed
    // in `leer`.
    Hijos(dao::Database& fuente, dao::Database& destino, QString tabla, QString columnaPadre, QString orden)
        : fuente_(fuente), destino_(destino), tabla_(std::move(tabla)), padre_(std::move(columnaPadre)),
          orden_(std::move(orden))
    {
        ComprobarTablaOrigen(fuente_, tabla_);
    }
    // The source's rows of the parent, read before any write.
    FilasOrigen leer(const QVariant& padre)
    {
        return LeerFilas(fuente_,
                         QStringLiteral("SELECT * FROM [%1] WHERE [%2]=? ORDER BY %3").arg(tabla_, padre_, orden_),
                         {padre});
    }
    // `nuevas`: every row added (a format added under a new code, which `ajustar` sets).
    void escribir(const FilasOrigen& filas, bool nuevas, const std::function<void(dao::Recordset&)>& ajustar)
    {
        // Without rows nothing is prepared, so a parent without children never touches the child
        // table of the destination.
        if (filas.filas.empty())
            return;
        // Made at the first parent that has children and reused for the rest; this holds because
        // `leer` runs the same SELECT * each time, so the columns are the same for every parent.
        if (!importacion_)
            importacion_.emplace(destino_, tabla_, filas.columnas, ImportacionClaves::Opciones{});
        // Unlike the parents, children are decided here, at the moment of writing and with the
        // default options, without passing on the caller's mode or question.
        for (const QVariantList& f : filas.filas)
            importacion_->escribir(nuevas ? DestinoFila::Nueva : importacion_->decidir(f), f, ajustar);
    }

private:
    dao::Database& fuente_;
    dao::Database& destino_;
    QString tabla_, padre_, orden_;
    std::optional<ImportacionClaves> importacion_;
};

// The grid has no key to match by, so ImportacionClaves is not used: each source row is copied by
// column name onto the destination's first row. An empty source returns 0 before the transaction
// starts and leaves the destination's grid as it was.
long ImportarRejilla(dao::Database& fuente, dao::Database& destino, const OpcionesImportacion& o)
{
    ComprobarTablaOrigen(fuente, kRejilla);
    const FilasOrigen filas = LeerFilas(fuente, QStringLiteral("SELECT * FROM [Tabla Descuentos]"));
    if (filas.filas.empty())
        return 0;
    return destino.Transaccion([&] {
        if (o.empezar)
            o.empezar();
        const CopiaPorNombre copia(*destino.Definicion(kRejilla), filas.columnas);
        dao::Recordset rs = destino.OpenRecordset(kRejilla, dao::dbOpenTable);
        long n = 0;
        for (const QVariantList& f : filas.filas) {
            if (o.progreso)
                o.progreso(Porcentaje(size_t(n), filas.filas.size()));
            try {
                // The grid's one row, made when the destination has none.
                if (rs.Bof() && rs.Eof()) {
                    rs.AddNew();
                } else {
                    // Returns to the first row on each pass, so a further source row is written
                    // over the same record instead of adding another.
                    rs.MoveFirst();
                    rs.Edit();
                }
                copia.copiar(rs, f);
                rs.Update();
            } catch (const ErrorNumerado& e) {
                // Keeps the error number and puts the table's name before the text; throwing out
                // of the lambda is what makes the transaction roll back.
                throw dao::ErrorDao(e.numero(), kRejilla + QStringLiteral(": ") + e.descripcion());
            }
            ++n;
        }
        return n;
    });
}

} // namespace

// Also the list of accepted names: ImportarDatosEmpresa refuses a table that is not here. A name
// added here is imported by the general keyed path unless it is given a branch of its own there.
const QStringList& TablasImportacion()
{
    static const QStringList t{kArticulos,
                               QStringLiteral("Clientes"),
                               QStringLiteral("Proveedores"),
                               QStringLiteral("Representantes"),
                               QStringLiteral("Familias"),
                               QStringLiteral("Ofertas"),
                               QStringLiteral("Formas de Pago"),
                               QStringLiteral("Tipos de Impuestos"),
                               QStringLiteral("Zonas"),
                               kRejilla,
                               QStringLiteral("Empleados"),
                               QStringLiteral("Salones"),
                               QStringLiteral("Puestos"),
                               QStringLiteral("Cajas"),
                               QStringLiteral("Notas"),
                               kFormatos};
    return t;
}

EmpresaOrigen LeerEmpresaOrigen(const QString& fichero)
{
    dao::Database bd = dao::Database::OpenDatabase(fichero, false, true);
    // Declared before the recordset, so on leaving the function the recordset is destroyed first
    // and the database closed afterwards, also when something throws.
    const auto cerrar = qScopeGuard([&bd] { bd.Close(); });
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
    EmpresaOrigen e;
    // A company file without a record is no error here: the four texts come back empty.
    if (rs.Eof())
        return e;
    const auto texto = [&rs](const char* columna) {
        const QString c = QString::fromUtf8(columna);
        // The column is looked for before it is read, so a source file lacking one of these
        // columns still shows the others.
        return rs.hasField(c) ? FormatearValor(rs(c)) : QString();
    };
    e.codigo = texto("Codigo");
    e.nombre = texto("Nombre");
    e.razonSocial = texto("Razon Social");
    e.anio = texto("Año");
    return e;
}

bool EsLaMismaEmpresa(const QString& fichero, const dao::Database& destino)
{
    // `fichero` is resolved against the data folder, whereas the destination already gives its own
    // path. Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal. Qt gives an empty canonical path for a missing file, hence both existence checks:
    // otherwise two missing files would count as the same one.
    const QFileInfo a(RutaEnDatos(fichero)), b(destino.Name());
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

long ImportarDatosEmpresa(const QString& origen, dao::Database& destino, const OpcionesImportacion& o)
{
    // The name is put into the SQL text below, so only listed names pass. Case must match exactly
    // because the later choices of grid, articles and formats compare with ==.
    if (!TablasImportacion().contains(o.tabla, Qt::CaseSensitive))
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se importa la tabla %1").arg(o.tabla));
    dao::Database fuente = AbrirOrigen(origen, destino);
    const auto cerrar = qScopeGuard([&fuente] { fuente.Close(); });
    if (o.tabla == kRejilla)
        return ImportarRejilla(fuente, destino, o);

    ComprobarTablaOrigen(fuente, o.tabla);
    // Ordering by the key column makes the questions, and the new codes of added formats, follow
    // the source's key order.
    const FilasOrigen filas =
        LeerFilas(fuente, QStringLiteral("SELECT * FROM [%1] ORDER BY [%2]").arg(o.tabla, PrimeraColumnaClave(fuente, o.tabla)));
    if (filas.filas.empty())
        return 0;

    const bool articulos = o.tabla == kArticulos;
    const bool formatos = o.tabla == kFormatos;
    // In this mode formats skip the key comparison altogether: a source format whose code the
    // destination already uses is still added, under another code.
    const bool formatosNuevos = formatos && o.modo == Sobreescritura::Anadir;
    ImportacionClaves::Opciones opciones;
    opciones.modo = o.modo;
    // The prices-only choice is ignored for tables other than articles, even if the caller leaves
    // it set.
    opciones.soloPrecios = articulos && o.soloPrecios;
    opciones.ademasDePrecios = {QStringLiteral("Descripcion"), QStringLiteral("Referencia")};
    opciones.preguntar = o.preguntar;
    ImportacionClaves importacion(destino, o.tabla, filas.columnas, opciones);

    // The children come with their parent, read from the source beforehand.
    std::optional<Hijos> hijos;
    // Position of the parent's key in the source row; -1 means there is none, either because the
    // table has no children or because the column is missing, which is refused below.
    int padre = -1;
    if (articulos) {
        hijos.emplace(fuente, destino, kCompuestos, QStringLiteral("Articulo"), QStringLiteral("[Linea]"));
        padre = int(filas.columnas.indexOf(QStringLiteral("Referencia")));
    } else if (formatos) {
        hijos.emplace(fuente, destino, kElementos, QStringLiteral("Codigo"), QStringLiteral("[Ubicacion], [Linea]"));
        padre = int(filas.columnas.indexOf(QStringLiteral("Codigo")));
    }
    if (hijos && padre < 0)
        throw dao::ErrorDao(dao::errElementoNoEncontrado,
                            QStringLiteral("Los datos de origen de %1 no tienen la columna de su clave").arg(o.tabla));

    // Every decision (and every question) before the first write.
    std::vector<DestinoFila> destinos;
    // Parallel to `destinos` when the table has children, and empty otherwise. A skipped row still
    // gets an empty entry, so that position p means the same source row in both lists.
    std::vector<FilasOrigen> deCadaUno;
    destinos.reserve(filas.filas.size());
    for (const QVariantList& f : filas.filas) {
        destinos.push_back(formatosNuevos ? DestinoFila::Nueva : importacion.decidir(f));
        if (hijos)
            deCadaUno.push_back(destinos.back() == DestinoFila::Omitir ? FilasOrigen{} : hijos->leer(f.value(padre)));
    }
    // An added format's code: the destination's highest plus its place in the run.
    qint32 base = 0;
    // Max over an empty table gives null, which counts as 0, so the first added format then gets
    // code 1.
    if (formatosNuevos)
        destino.PrimeraFila(QStringLiteral("SELECT Max([Codigo]) FROM [Formatos Impresion Documentos]"), QVariantList{},
                            [&base](const dao::FilaLeida& f) { base = f.esNulo(0) ? 0 : qint32(f.doble(0)); });

    return destino.Transaccion([&] {
        if (o.empezar)
            o.empezar();
        long n = 0;
        for (size_t p = 0; p < filas.filas.size(); ++p) {
            if (o.progreso)
                o.progreso(Porcentaje(p, filas.filas.size()));
            if (destinos[p] == DestinoFila::Omitir)
                continue;
            // With a highest code of 12, the third source format (p = 2) gets 15. No row is
            // skipped in this mode, so the codes run without gaps.
            const qint32 nuevo = base + qint32(p) + 1;
            const auto conCodigoNuevo = [nuevo](dao::Recordset& rs) { rs.setValue(QStringLiteral("Codigo"), nuevo); };
            importacion.escribir(destinos[p], filas.filas[p],
                                 formatosNuevos ? std::function<void(dao::Recordset&)>(conCodigoNuevo) : nullptr);
            ++n;
            // The parent is written first and its children after it. For an added format the same
            // new code is set on its elements, which keeps them attached to it and not to the
            // destination's format that has the source's code.
            if (hijos)
                hijos->escribir(deCadaUno[p], formatosNuevos,
                                formatosNuevos ? std::function<void(dao::Recordset&)>(conCodigoNuevo) : nullptr);
        }
        if (o.progreso)
            o.progreso(100);
        return n;
    });
}

// TraspasarPendientes pairs its own lists with these sections by position, so the order must stay
// fixed during a run; the static list ensures it.
const std::vector<SeccionTraspaso>& SeccionesTraspaso()
{
    // Receipts and payments differ only in the table: each is selected by its 'Pendiente' state
    // and has no lines table.
    auto efecto = [](const char* t) {
        const QString tabla = QString::fromUtf8(t);
        return SeccionTraspaso{QStringLiteral("SELECT * FROM [%1] WHERE [Estado]='Pendiente'").arg(tabla), tabla,
                               QString()};
    };
    static const std::vector<SeccionTraspaso> s{
        {QStringLiteral("SELECT * FROM [Cabecera Albaranes de Venta] WHERE [Facturado]=false"),
         QStringLiteral("Cabecera Albaranes de Venta"), QStringLiteral("Lineas Albaranes de Venta")},
        {QStringLiteral("SELECT * FROM [Cabecera Albaranes de Compra] WHERE [Facturado]=false"),
         QStringLiteral("Cabecera Albaranes de Compra"), QStringLiteral("Lineas Albaranes de Compra")},
        efecto("Recibos de Clientes"),
        efecto("Pagos a Empleados"),
        efecto("Pagos a Proveedores"),
        efecto("Pagos a Representantes"),
        efecto("Pagos de Notas de Compra"),
        efecto("Cobros de Notas de Venta"),
    };
    return s;
}

// Works in three passes: read everything from the source, look for clashes over all sections, and
// only then append. The last two share one transaction, so the keys checked and the rows written
// belong to the same unit of work.
long TraspasarPendientes(const QString& origen, dao::Database& destino, const std::function<void(int)>& progreso)
{
    dao::Database fuente = AbrirOrigen(origen, destino);
    const auto cerrar = qScopeGuard([&fuente] { fuente.Close(); });
    // Everything the run carries, read first: each section's rows and each note's lines.
    struct Leida {
        FilasOrigen filas;
        std::vector<FilasOrigen> lineas; // per row, for delivery notes
    };
    std::vector<Leida> leidas;
    for (const SeccionTraspaso& s : SeccionesTraspaso()) {
        ComprobarTablaOrigen(fuente, s.tabla);
        Leida l{LeerFilas(fuente, s.consulta), {}};
        if (!s.lineas.isEmpty()) {
            ComprobarTablaOrigen(fuente, s.lineas);
            const int numero = int(l.filas.columnas.indexOf(QStringLiteral("Numero")));
            // One entry is added per note, even for a note without lines, so `lineas[r]` belongs
            // to row r.
            for (const QVariantList& f : l.filas.filas)
                l.lineas.push_back(LeerFilas(
                    fuente, QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=? ORDER BY [Linea]").arg(s.lineas),
                    {f.value(numero)}));
        }
        leidas.push_back(std::move(l));
    }
    return destino.Transaccion([&] {
        // Appended, never merged: a key the destination holds refuses the whole.
        const ImportacionClaves::Opciones soloNuevas{Sobreescritura::No, false, {}, {}};
        // One optional per section, filled only when it has rows to carry. The writing pass
        // dereferences them only inside loops over those same rows, so an empty one is not
        // reached.
        std::vector<std::optional<ImportacionClaves>> tablas(leidas.size()), lineas(leidas.size());
        QStringList choques;
        for (size_t i = 0; i < leidas.size(); ++i) {
            const SeccionTraspaso& s = SeccionesTraspaso()[i];
            if (leidas[i].filas.filas.empty())
                continue;
            tablas[i].emplace(destino, s.tabla, leidas[i].filas.columnas, soloNuevas);
            QStringList aqui;
            for (size_t r = 0; r < leidas[i].filas.filas.size(); ++r) {
                const QVariantList& f = leidas[i].filas.filas[r];
                // With overwriting off, a row whose key the destination holds is answered as one
                // to omit; here that answer counts as a clash instead of a silent skip.
                if (tablas[i]->decidir(f) == DestinoFila::Omitir)
                    aqui << tablas[i]->claveMostrada(f);
                if (s.lineas.isEmpty())
                    continue;
                for (const QVariantList& l : leidas[i].lineas[r].filas) {
                    // Made at the section's first line, since the notes before it may have none.
                    if (!lineas[i])
                        lineas[i].emplace(destino, s.lineas, leidas[i].lineas[r].columnas, soloNuevas);
                    // Lines are checked on their own, because the destination may hold lines under
                    // a number that has no header there. They are listed with their table's name
                    // among the clashes of the section.
                    if (lineas[i]->decidir(l) == DestinoFila::Omitir)
                        aqui << s.lineas + QLatin1Char(' ') + lineas[i]->claveMostrada(l);
                }
            }
            if (!aqui.isEmpty())
                choques << s.tabla + QStringLiteral(": ") + aqui.join(QStringLiteral(", "));
        }
        // Thrown after every section has been checked, so the message lists all clashes at once
        // and no row has been written yet.
        if (!choques.isEmpty())
            throw dao::ErrorDao(dao::errClaveDuplicada,
                                QStringLiteral("No se ha importado nada: la empresa abierta ya tiene estos números\n") +
                                    choques.join(QLatin1Char('\n')));
        long n = 0;
        for (size_t i = 0; i < leidas.size(); ++i) {
            const std::vector<QVariantList>& filas = leidas[i].filas.filas;
            for (size_t r = 0; r < filas.size(); ++r) {
                // The percentage is per section and starts again at 0 with each one: a section of
                // four rows reports 0, 25, 50 and 75.
                if (progreso)
                    progreso(Porcentaje(r, filas.size()));
                // The header goes in before its lines. Both are forced as new rows, since the pass
                // above has already established that the destination does not hold their keys.
                tablas[i]->escribir(DestinoFila::Nueva, filas[r]);
                ++n;
                if (!SeccionesTraspaso()[i].lineas.isEmpty())
                    for (const QVariantList& l : leidas[i].lineas[r].filas) {
                        lineas[i]->escribir(DestinoFila::Nueva, l);
                        // Lines count like headers: a note with three lines adds 4 to the result.
                        ++n;
                    }
            }
        }
        return n;
    });
}

} // namespace brv
