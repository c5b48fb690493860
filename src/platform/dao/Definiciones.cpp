// Table definitions over the SQLite schema. Each column keeps its Jet type
// as its declared type; what SQLite has no place for (allow-zero-length,
// the DAO default text, index names per table and their order, the order
// of the tables) lives in private tables "brv_meta_*" that the walk of
// the table definitions never shows.

#include "platform/dao/Interno.h"

namespace dao::interno {

namespace {

const QString kMetaTablas = QStringLiteral("brv_meta_tablas");
const QString kMetaCampos = QStringLiteral("brv_meta_campos");
const QString kMetaIndices = QStringLiteral("brv_meta_indices");

QString esq(const QString& esquema)
{
    return esquema.isEmpty() ? QStringLiteral("main.") : nombreSql(esquema) + QLatin1Char('.');
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the bind, which is needed because the UTF-8
// array is gone before the statement is stepped.
void vincularTexto(sqlite3_stmt* st, int i, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

QString textoColumna(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// SQLite keeps index names in one space per database, whereas here two tables may each have an
// index of the same name. The table goes into the SQL name to keep them apart: Codigo on Clientes
// becomes ix:Clientes:Codigo.
QString nombreIndiceSql(const QString& tabla, const QString& indice)
{
    return nombreSql(QStringLiteral("ix:") + tabla + QLatin1Char(':') + indice);
}

// The column definition inside CREATE TABLE or ADD COLUMN.
QString definicionColumna(const Field& f)
{
    QString d = nombreSql(f.Name) + QLatin1Char(' ');
    // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so the
    // declared type and the constraints below are left out. buscarDefinicion recognises the column
    // again by that type and its key mark.
    if (f.Attributes & dbAutoIncrField)
        return d + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    d += declaracion(f);
    // Comparisons, sorting and indexes on the column take their collation from here, so a unique
    // index on text treats Jose and José as the same value.
    if (f.Type == dbText || f.Type == dbMemo)
        d += QStringLiteral(" COLLATE ESPANOL");
    if (f.Required)
        d += QStringLiteral(" NOT NULL");
    const QString def = defectoSql(f);
    if (!def.isEmpty())
        d += QStringLiteral(" DEFAULT ") + def;
    // length() counts characters, and a field without a positive size gets the limit 255. For a
    // Null the check yields Null, which SQLite accepts, so refusing Null is left to NOT NULL.
    if (f.Type == dbText)
        d += QStringLiteral(" CONSTRAINT %1 CHECK(length(%2)<=%3)")
                 .arg(nombreSql(QStringLiteral("brv_tam:") + f.Name), nombreSql(f.Name))
                 .arg(f.Size > 0 ? f.Size : 255);
    if ((f.Type == dbText || f.Type == dbMemo) && !f.AllowZeroLength)
        d += QStringLiteral(" CONSTRAINT %1 CHECK(length(%2)>0)")
                 .arg(nombreSql(QStringLiteral("brv_vacio:") + f.Name), nombreSql(f.Name));
    return d;
}

// Runs fn inside a savepoint: all of it or nothing.
template <typename Fn>
void atomico(Conexion& c, Fn&& fn)
{
    c.antesDeEscribir();
    // A savepoint, unlike BEGIN, also works inside a transaction that is already open; with none
    // open it starts one, and the RELEASE commits it.
    c.ejecutar(QStringLiteral("SAVEPOINT brv_ddl"));
    try {
        fn();
        c.ejecutar(QStringLiteral("RELEASE brv_ddl"));
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint itself on the stack, so it still
        // has to be released. Without that, a transaction started here would stay open.
        c.ejecutar(QStringLiteral("ROLLBACK TO brv_ddl"));
        c.ejecutar(QStringLiteral("RELEASE brv_ddl"));
        c.esquemaCambiado();
        throw;
    }
    c.esquemaCambiado();
}

// The default is kept as the text the caller gave, while the DEFAULT clause of the column holds
// its SQL form from defectoSql. The key is tabla and campo without regard to case, so saving a
// field again replaces its row.
void guardarMetaCampo(Conexion& c, const QString& tabla, const Field& f)
{
    Sentencia s(&c, QStringLiteral("INSERT OR REPLACE INTO main.brv_meta_campos(tabla,campo,vacio,defecto) VALUES(?1,?2,?3,?4)"));
    vincularTexto(s.get(), 1, tabla);
    vincularTexto(s.get(), 2, f.Name);
    sqlite3_bind_int(s.get(), 3, f.AllowZeroLength ? 1 : 0);
    vincularTexto(s.get(), 4, f.DefaultValue);
    s.paso();
}

void crearIndiceSql(Conexion& c, const QString& tabla, const Index& x)
{
    QStringList cols;
    // A leading - means descending, a leading + or no sign ascending: -Fecha and +Id become Fecha
    // DESC and Id.
    for (const QString& campo : x.Fields) {
        if (campo.startsWith(QLatin1Char('-')))
            cols << nombreSql(campo.mid(1)) + QStringLiteral(" DESC");
        else
            cols << nombreSql(campo.startsWith(QLatin1Char('+')) ? campo.mid(1) : campo);
    }
    // A primary index is an ordinary unique index to SQLite; that it is the primary one is
    // recorded by guardarMetaIndice. Rows already in the table that repeat a key make the CREATE
    // fail.
    c.ejecutar(QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
                   .arg(x.Unique || x.Primary ? QStringLiteral("UNIQUE ") : QString(),
                        nombreIndiceSql(tabla, x.Name), nombreSql(tabla), cols.join(QLatin1Char(','))));
}

void guardarMetaIndice(Conexion& c, const QString& tabla, const Index& x)
{
    // The new index goes after the table's existing ones: the subquery takes their highest orden
    // plus one, or 1 when there are none.
    Sentencia s(&c, QStringLiteral("INSERT INTO main.brv_meta_indices(tabla,nombre,orden,campos,primaria,unica) "
                                   "VALUES(?1,?2,(SELECT coalesce(max(orden),0)+1 FROM main.brv_meta_indices "
                                   "WHERE tabla=?1),?3,?4,?5)"));
    vincularTexto(s.get(), 1, tabla);
    vincularTexto(s.get(), 2, x.Name);
    // Names are joined with a tab and keep their + or - sign. buscarDefinicion splits on the same
    // character, so the two must change together.
    vincularTexto(s.get(), 3, x.Fields.join(QLatin1Char('\t')));
    sqlite3_bind_int(s.get(), 4, x.Primary ? 1 : 0);
    sqlite3_bind_int(s.get(), 5, (x.Unique || x.Primary) ? 1 : 0);
    s.paso();
}

void borrarMetaTabla(Conexion& c, const QString& tabla)
{
    // An SQL parameter can't stand for a table name, so the constants go into the text. The row in
    // brv_meta_tablas is keyed by nombre, not tabla, and borrarTabla removes it itself.
    for (const QString& meta : {kMetaCampos, kMetaIndices}) {
        Sentencia s(&c, QStringLiteral("DELETE FROM main.%1 WHERE tabla=?1").arg(meta));
        vincularTexto(s.get(), 1, tabla);
        s.paso();
    }
}

// Compares x with the indexes already in t, so t must not contain x yet. Fields are looked up
// without their sign, and a table may have at most one primary index.
void comprobarIndice(const TableDef& t, const Index& x)
{
    if (x.Name.isEmpty() || x.Fields.isEmpty())
        lanzar(errSintaxis, QStringLiteral("Índice sin nombre o sin campos en '%1'").arg(t.Name));
    for (const QString& campo : x.Fields) {
        QString n = campo;
        if (n.startsWith(QLatin1Char('-')) || n.startsWith(QLatin1Char('+')))
            n = n.mid(1);
        if (!t.campo(n))
            lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(n));
    }
    for (const Index& otro : t.Indexes) {
        if (otro.Name.compare(x.Name, Qt::CaseInsensitive) == 0)
            lanzar(errIndiceYaExiste, QStringLiteral("El índice '%1' ya existe").arg(x.Name));
        if (otro.Primary && x.Primary)
            lanzar(errClavePrincipalYaExiste, QStringLiteral("Ya existe la clave principal de '%1'").arg(t.Name));
    }
}

void comprobarCampo(const Field& f)
{
    if (f.Name.trimmed().isEmpty())
        lanzar(errSintaxis, QStringLiteral("Campo sin nombre"));
    declaracion(f); // raises on an unknown type
}

// Writes the table again with new columns: ALTER COLUMN, DROP COLUMN, and a
// new column SQLite cannot add in place. Rows are copied column by column.
void reconstruir(Conexion& c, const TableDef& antes, const TableDef& despues)
{
    // The new table is filled under a temporary name because the old one still holds the rows. The
    // order matters: create, copy, drop, rename, then indexes.
    const QString tmp = antes.Name + QStringLiteral("__brv_nueva");
    QStringList defs;
    for (const Field& f : despues.Fields)
        defs << definicionColumna(f);
    c.ejecutar(QStringLiteral("CREATE TABLE %1(%2)").arg(nombreSql(tmp), defs.join(QLatin1Char(','))));
    QStringList comunes;
    // Columns found in both versions are copied by name, so a dropped column is left behind and a
    // new one takes its DEFAULT or Null. With A, B, C before and A, X, C after, the statement
    // copies A and C.
    for (const Field& f : despues.Fields)
        if (antes.campo(f.Name))
            comunes << nombreSql(f.Name);
    if (!comunes.isEmpty())
        c.ejecutar(QStringLiteral("INSERT INTO %1(%3) SELECT %3 FROM %2")
                       .arg(nombreSql(tmp), nombreSql(antes.Name), comunes.join(QLatin1Char(','))));
    // Dropping the table also drops its SQL indexes, which frees their names for crearIndiceSql
    // below. Their rows in brv_meta_indices stay, since no index definition changes here.
    c.ejecutar(QStringLiteral("DROP TABLE %1").arg(nombreSql(antes.Name)));
    c.ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nombreSql(tmp), nombreSql(antes.Name)));
    for (const Index& x : despues.Indexes)
        crearIndiceSql(c, antes.Name, x);
    // Deleted first because guardarMetaCampo replaces rows of the same name but would leave the
    // row of a dropped column behind.
    Sentencia s(&c, QStringLiteral("DELETE FROM main.brv_meta_campos WHERE tabla=?1"));
    vincularTexto(s.get(), 1, antes.Name);
    s.paso();
    for (const Field& f : despues.Fields)
        guardarMetaCampo(c, antes.Name, f);
}

} // namespace

// The presence of brv_meta_indices stands for the whole set, so a file that has it costs one query
// and no write. A count always returns a row, which is why the result of paso isn't tested.
void asegurarMetadatos(Conexion& c)
{
    Sentencia s(&c, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name='brv_meta_indices'"));
    s.paso();
    if (sqlite3_column_int(s.get(), 0) > 0)
        return;
    s.liberar();
    c.ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS main.brv_meta_tablas(nombre TEXT PRIMARY KEY COLLATE NOCASE, orden INTEGER)"));
    c.ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS main.brv_meta_campos(tabla TEXT COLLATE NOCASE, campo TEXT COLLATE NOCASE, "
                              "vacio INTEGER, defecto TEXT, PRIMARY KEY(tabla,campo))"));
    c.ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS main.brv_meta_indices(tabla TEXT COLLATE NOCASE, nombre TEXT COLLATE NOCASE, "
                              "orden INTEGER, campos TEXT, primaria INTEGER, unica INTEGER, PRIMARY KEY(tabla,nombre))"));
    c.ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS main.brv_meta_clave(id INTEGER PRIMARY KEY, hash TEXT)"));
}

// Tries two caches before reading the schema. definicionesPorNombre is keyed by the caller's exact
// spelling and serves the main database; definiciones is keyed by schema and table in lower case,
// so Clientes and CLIENTES share "|clientes". An entry counts only while its version equals the
// current one. A missing table gives a null pointer and isn't cached.
std::shared_ptr<const TableDef> Conexion::buscarDefinicion(const QString& tabla, const QString& esquema,
                                                           bool leerFichero)
{
    // Another connection on the file (another program) may have changed the schema.
    const int version = versionEsquema(esquema, leerFichero);
    if (esquema.isEmpty()) {
        const auto e = definicionesPorNombre.constFind(tabla);
        if (e != definicionesPorNombre.cend() && e->version == version)
            return e->tabla;
    }
    const QString clave = esquema.toLower() + QLatin1Char('|') + tabla.toLower();
    auto it = definiciones.constFind(clave);
    if (it != definiciones.cend()) {
        if (it->version == version) {
            if (esquema.isEmpty())
                definicionesPorNombre.insert(tabla, *it);
            return it->tabla;
        }
        // An entry of another version means the schema moved without this connection noting it.
        // The iterator isn't used after this call.
        esquemaCambiado();
    }
    auto t = std::make_shared<TableDef>();
    {
        Sentencia s(this, QStringLiteral("SELECT name FROM %1sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE")
                              .arg(esq(esquema)));
        vincularTexto(s.get(), 1, tabla);
        if (!s.paso())
            return nullptr;
        // The name as the table was created replaces the caller's spelling, and the queries below
        // use it.
        t->Name = textoColumna(s.get(), 0);
    }
    bool conMeta = true;
    QHash<QString, std::pair<bool, QString>> meta;
    try {
        Sentencia m(this, QStringLiteral("SELECT campo, vacio, defecto FROM %1brv_meta_campos WHERE tabla=?1").arg(esq(esquema)));
        vincularTexto(m.get(), 1, t->Name);
        while (m.paso())
            meta.insert(textoColumna(m.get(), 0).toLower(),
                        {sqlite3_column_int(m.get(), 1) != 0, textoColumna(m.get(), 2)});
    } catch (const ErrorDao&) {
        conMeta = false; // a plain SQLite file
    }
    {
        Sentencia s(this, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1, ?2)"));
        vincularTexto(s.get(), 1, t->Name);
        vincularTexto(s.get(), 2, esquema.isEmpty() ? QStringLiteral("main") : esquema);
        int orden = 0;
        while (s.paso()) {
            Field f;
            f.Name = textoColumna(s.get(), 0);
            const QByteArray tipo = textoColumna(s.get(), 1).toUtf8();
            int tam = 0;
            f.Type = tipoDeclarado(tipo.constData(), &tam);
            if (f.Type == 0)
                f.Type = dbText;
            f.Size = tam;
            f.OrdinalPosition = orden++;
            f.Required = sqlite3_column_int(s.get(), 2) != 0;
            f.Attributes = (f.Type == dbText || f.Type == dbMemo) ? dbVariableField : dbFixedField;
            // pk is the column's 1-based place in the primary key. Together with the type INTEGER
            // it is the form definicionColumna writes for an autonumber field, read back as a
            // dbLong of 4 bytes.
            if (sqlite3_column_int(s.get(), 3) == 1 && tipo.toUpper() == "INTEGER") {
                f.Type = dbLong;
                f.Size = 4;
                f.Attributes |= dbAutoIncrField;
            }
            const auto m = meta.constFind(f.Name.toLower());
            if (m != meta.cend()) {
                f.AllowZeroLength = m->first;
                f.DefaultValue = m->second;
            } else if (!conMeta) {
                f.AllowZeroLength = true;
            }
            t->Fields.push_back(f);
        }
    }
    // Indexes come from the metadata, not from sqlite_master, because the signs, the order and the
    // primary mark are kept there.
    if (conMeta) {
        Sentencia s(this, QStringLiteral("SELECT nombre, campos, primaria, unica FROM %1brv_meta_indices WHERE tabla=?1 ORDER BY orden")
                              .arg(esq(esquema)));
        vincularTexto(s.get(), 1, t->Name);
        while (s.paso()) {
            Index x;
            x.Name = textoColumna(s.get(), 0);
            x.Fields = textoColumna(s.get(), 1).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            x.Primary = sqlite3_column_int(s.get(), 2) != 0;
            x.Unique = sqlite3_column_int(s.get(), 3) != 0;
            t->Indexes.push_back(x);
        }
    }
    definiciones.insert(clave, Definicion{version, t});
    if (esquema.isEmpty())
        definicionesPorNombre.insert(tabla, Definicion{version, t});
    return t;
}

// For callers that need the table to exist: a null pointer from buscarDefinicion becomes an error.
// crearTabla calls buscarDefinicion itself, since there a missing table is the good case.
std::shared_ptr<const TableDef> Conexion::definicion(const QString& tabla, const QString& esquema, bool leerFichero)
{
    auto t = buscarDefinicion(tabla, esquema, leerFichero);
    if (!t)
        lanzar(errTablaNoEncontrada,
               QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'").arg(tabla));
    return t;
}

std::vector<QString> nombresTablas(Conexion& c)
{
    std::vector<QString> r;
    // The bar escapes the underscore, which LIKE would otherwise take as any character. With
    // ESCAPE the operator calls the three-argument like, and registrarFunciones replaces just the
    // two-argument one, so % keeps its SQL meaning here. Tables without a recorded order get 1e9
    // and follow the others, by rowid.
    Sentencia s(&c, QStringLiteral(
                        "SELECT m.name FROM main.sqlite_master m LEFT JOIN main.brv_meta_tablas t ON t.nombre=m.name "
                        "WHERE m.type='table' AND m.name NOT LIKE 'sqlite|_%' ESCAPE '|' "
                        "AND m.name NOT LIKE 'brv|_meta|_%' ESCAPE '|' ORDER BY coalesce(t.orden, 1e9), m.rowid"));
    while (s.paso())
        r.push_back(textoColumna(s.get(), 0));
    return r;
}

void crearTabla(Conexion& c, const TableDef& tabla)
{
    if (tabla.Name.trimmed().isEmpty())
        lanzar(errSintaxis, QStringLiteral("Tabla sin nombre"));
    if (c.buscarDefinicion(tabla.Name))
        lanzar(errTablaYaExiste, QStringLiteral("La tabla '%1' ya existe").arg(tabla.Name));
    if (tabla.Fields.empty())
        lanzar(errSinCampos, QStringLiteral("La tabla '%1' no tiene campos").arg(tabla.Name));
    atomico(c, [&] {
        QStringList defs;
        int contadores = 0;
        for (const Field& f : tabla.Fields) {
            comprobarCampo(f);
            contadores += (f.Attributes & dbAutoIncrField) ? 1 : 0;
            defs << definicionColumna(f);
        }
        if (contadores > 1)
            lanzar(errSintaxis, QStringLiteral("Solo puede haber un campo autonumérico en '%1'").arg(tabla.Name));
        c.ejecutar(QStringLiteral("CREATE TABLE %1(%2)").arg(nombreSql(tabla.Name), defs.join(QLatin1Char(','))));
        {
            Sentencia s(&c, QStringLiteral("INSERT OR REPLACE INTO main.brv_meta_tablas(nombre,orden) "
                                           "VALUES(?1,(SELECT coalesce(max(orden),0)+1 FROM main.brv_meta_tablas))"));
            vincularTexto(s.get(), 1, tabla.Name);
            s.paso();
        }
        // Rows left under this name would mix with the new ones, and an old index row would clash
        // with the plain INSERT of guardarMetaIndice.
        borrarMetaTabla(c, tabla.Name);
        for (const Field& f : tabla.Fields)
            guardarMetaCampo(c, tabla.Name, f);
        TableDef hecha = tabla;
        // hecha starts without indexes and receives them one at a time, so comprobarIndice
        // compares each with those before it. With the list left full, the first index would be
        // found to duplicate itself.
        hecha.Indexes.clear();
        for (const Index& x : tabla.Indexes) {
            comprobarIndice(hecha, x);
            crearIndiceSql(c, tabla.Name, x);
            guardarMetaIndice(c, tabla.Name, x);
            hecha.Indexes.push_back(x);
        }
    });
}

void anadirCampo(Conexion& c, const QString& tabla, const Field& campo)
{
    // A copy, not a reference: the returned pointer is a temporary, and the old definition is
    // still needed while the schema changes.
    const TableDef antes = *c.definicion(tabla);
    comprobarCampo(campo);
    if (antes.campo(campo.Name))
        lanzar(errCampoYaExiste, QStringLiteral("El campo '%1' ya existe en la tabla '%2'").arg(campo.Name, antes.Name));
    // A stated place inside the table puts the column there; SQLite only adds
    // columns at the end, so the table is rebuilt with the columns in order.
    const bool enSuSitio = campo.OrdinalPosition >= 0 && campo.OrdinalPosition < int(antes.Fields.size());
    atomico(c, [&] {
        // SQLite refuses ADD COLUMN for a primary key and for a NOT NULL column without a default,
        // so these go through reconstruir as well. In a table of three columns, position 1 puts
        // the field second; a negative position, or 3 and above, counts as the end.
        if (enSuSitio || (campo.Attributes & dbAutoIncrField) || (campo.Required && defectoSql(campo).isEmpty())) {
            TableDef despues = antes;
            despues.Fields.insert(despues.Fields.begin() + (enSuSitio ? campo.OrdinalPosition : int(antes.Fields.size())),
                                  campo);
            for (std::size_t i = 0; i < despues.Fields.size(); ++i)
                despues.Fields[i].OrdinalPosition = int(i);
            reconstruir(c, antes, despues);
        } else {
            c.ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(nombreSql(antes.Name), definicionColumna(campo)));
            guardarMetaCampo(c, antes.Name, campo);
        }
    });
}

void alterarCampo(Conexion& c, const QString& tabla, const Field& campo)
{
    const TableDef antes = *c.definicion(tabla);
    comprobarCampo(campo);
    const Field* viejo = antes.campo(campo.Name);
    if (!viejo)
        lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(campo.Name));
    TableDef despues = antes;
    for (Field& f : despues.Fields)
        if (f.Name.compare(campo.Name, Qt::CaseInsensitive) == 0) {
            const int orden = f.OrdinalPosition;
            // Everything comes from campo except the name's spelling and the place, so a caller
            // has to pass a complete Field, not just the properties that change.
            f = campo;
            f.Name = viejo->Name;
            f.OrdinalPosition = orden;
        }
    atomico(c, [&] { reconstruir(c, antes, despues); });
}

void borrarCampo(Conexion& c, const QString& tabla, const QString& campo)
{
    const TableDef antes = *c.definicion(tabla);
    if (!antes.campo(campo))
        lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(campo));
    // Checked here because reconstruir recreates every index of the table, and one over a missing
    // column couldn't be built.
    for (const Index& x : antes.Indexes)
        for (QString n : x.Fields) {
            if (n.startsWith(QLatin1Char('-')) || n.startsWith(QLatin1Char('+')))
                n = n.mid(1);
            if (n.compare(campo, Qt::CaseInsensitive) == 0)
                lanzar(errCampoEnIndice, QStringLiteral("No se puede eliminar el campo '%1': forma parte del índice '%2'")
                                             .arg(campo, x.Name));
        }
    TableDef despues = antes;
    despues.Fields.erase(std::remove_if(despues.Fields.begin(), despues.Fields.end(),
                                        [&](const Field& f) { return f.Name.compare(campo, Qt::CaseInsensitive) == 0; }),
                         despues.Fields.end());
    if (despues.Fields.empty())
        lanzar(errSinCampos, QStringLiteral("La tabla '%1' se quedaría sin campos").arg(antes.Name));
    atomico(c, [&] { reconstruir(c, antes, despues); });
}

void anadirIndice(Conexion& c, const QString& tabla, const Index& indice)
{
    const TableDef t = *c.definicion(tabla);
    comprobarIndice(t, indice);
    atomico(c, [&] {
        crearIndiceSql(c, t.Name, indice);
        guardarMetaIndice(c, t.Name, indice);
    });
}

void borrarIndice(Conexion& c, const QString& tabla, const QString& indice)
{
    const TableDef t = *c.definicion(tabla);
    const auto it = std::find_if(t.Indexes.begin(), t.Indexes.end(),
                                 [&](const Index& x) { return x.Name.compare(indice, Qt::CaseInsensitive) == 0; });
    if (it == t.Indexes.end())
        lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(indice));
    atomico(c, [&] {
        // IF EXISTS lets the metadata row go even when the SQL index is already gone.
        c.ejecutar(QStringLiteral("DROP INDEX IF EXISTS %1").arg(nombreIndiceSql(t.Name, it->Name)));
        Sentencia s(&c, QStringLiteral("DELETE FROM main.brv_meta_indices WHERE tabla=?1 AND nombre=?2"));
        vincularTexto(s.get(), 1, t.Name);
        vincularTexto(s.get(), 2, it->Name);
        s.paso();
    });
}

void borrarTabla(Conexion& c, const QString& tabla)
{
    const TableDef t = *c.definicion(tabla);
    atomico(c, [&] {
        // SQLite drops the table's indexes with it, but the metadata rows have to be removed here,
        // or a later table of the same name would meet them.
        c.ejecutar(QStringLiteral("DROP TABLE %1").arg(nombreSql(t.Name)));
        borrarMetaTabla(c, t.Name);
        Sentencia s(&c, QStringLiteral("DELETE FROM main.brv_meta_tablas WHERE nombre=?1"));
        vincularTexto(s.get(), 1, t.Name);
        s.paso();
    });
}

} // namespace dao::interno
