// Recordsets: a table opened in the order of one of its indexes (seek,
// ordered moves), or the result of a query as a dynaset.
//
// A dynaset that reads one table is a keyset of row ids, filled as the rows
// are first read; the values of the row just read come straight from the
// running statement, so a forward walk costs one pass of the query. Any
// other row is read again by its row id. Before anything is written through
// the connection, every open dynaset completes its keyset (its membership is
// fixed from then on, as in DAO) and lets go of its running statement. A
// query over several tables, or with DISTINCT or totals, is read whole into
// memory and cannot be changed.

#include "platform/dao/Interno.h"

#include <QVarLengthArray>

#include <QSet>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace dao {

using namespace interno;

namespace {
int recordsetsAbiertos = 0;

[[noreturn]] void sinRegistroActual()
{
    lanzar(errNoHayRegistroActual, QStringLiteral("No hay ningún registro activo"));
}

// The failures of the paths every field read takes, kept out of those paths.
[[noreturn, gnu::noinline, gnu::cold]] void objetoNoValido()
{
    lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
}

[[noreturn, gnu::noinline, gnu::cold]] void columnaNoValida(int i)
{
    lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(i));
}

[[noreturn, gnu::noinline, gnu::cold]] void columnaNoEncontrada(const QString& nombre)
{
    lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(nombre));
}

[[noreturn, gnu::noinline, gnu::cold]] void noAdmitida()
{
    lanzar(errNoEsDynaset, QStringLiteral("Operación no admitida para este tipo de objeto"));
}

[[noreturn, gnu::noinline, gnu::cold]] void registroBorrado()
{
    lanzar(errRegistroBorrado, QStringLiteral("El registro se ha eliminado"));
}

QByteArray marcaDe(qint64 v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

qint64 deMarca(const QByteArray& m)
{
    if (m.size() != sizeof(qint64))
        lanzar(errMarcadorNoValido, QStringLiteral("Marcador no válido"));
    qint64 v;
    std::memcpy(&v, m.constData(), sizeof v);
    return v;
}
} // namespace

struct Recordset::Impl : public Cursor {
    struct Col {
        QString nombre;
        Conv conv = Conv::Auto;
        int campo = -1; // position in the table definition, -1 for an expression
        int tipo = 0;
        int tamano = 0;
    };

    std::shared_ptr<Conexion> con;
    int tipo = dbOpenDynaset;
    bool abierto = false;
    bool actualizable = false;
    bool materializada = false;
    std::shared_ptr<const TableDef> def;
    QString tablaSql; // "schema"."table" for writes
    QString esquema;
    std::vector<Col> cols;
    QHash<QString, int> nombres; // exact spelling → column, filled as names are asked
    // The columns by their exact spelling, shared by every recordset with
    // these columns (see columnasVistas); only names that no other column
    // spells in another case, so a hit is the column the search would find.
    std::shared_ptr<const QHash<QString, int>> nombresComunes;
    std::vector<char> mascaraEscritura; // the columns an Update writes (kept for its storage)
    // The columns last asked for by a literal name (QStringLiteral), by the
    // address of its text: a walk that reads its fields by name on every row
    // finds them without hashing the name again.
    struct Literal {
        const QChar* texto = nullptr;
        qsizetype largo = 0;
        int columna = -1;
    };
    std::array<Literal, 8> literales{};
    unsigned siguienteLiteral = 0;
    unsigned ultimoLiteral = 0; // the entry found last: a walk asks its fields in the same order on every row
    int desp = 1;                // statement column of the first field

    bool bof = true;
    bool eof = true;
    bool noMatch = false;
    // MoveLast on a dynaset whose keyset is still being read is carried out
    // when something looks at the row it stands on: the common "MoveLast,
    // MoveFirst, then walk forward" reads every row id once, by the walk,
    // instead of once more at MoveLast. The rows are those of the same moment
    // either way: the running statement holds the connection's view of the
    // file from the open on, and a write through the connection completes
    // the keyset first.
    bool ultimoPendiente = false;
    // A pending MoveLast was dropped by MoveFirst: RecordCount still counts every row.
    bool cuentaCompleta = false;
    // A table stands on its first record once opened or given an index; that
    // row is looked for when something first looks at the position, so a
    // table opened to add rows (or to go to its last row) never reads it.
    // Rows added through the recordset meanwhile are not that first record:
    // they were not there when it was opened.
    bool extremoPendiente = false;
    std::vector<qint64> anadidasPendiente;

    // Current row: the statement positioned on it, or nothing (read again by row id).
    sqlite3_stmt* fuente = nullptr;
    Sentencia releer;

    // Dynaset.
    QString sqlConsulta, sqlSoloRowid, sqlPorRowid;
    QVariantList parametros;
    std::vector<qint64> claves;
    std::vector<char> borradas; // by keyset row, as long as the last row deleted needs
    long nBorradas = 0;
    bool completo = false;
    Sentencia vivo;
    long vivoPos = -1;     // keyset row the running statement is on
    bool vivoAgotado = false;
    bool vivoUtil = false; // false once it no longer follows the keyset
    long pos = -1;
    std::vector<std::vector<QVariant>> filas; // materialized result, from row baseFilas on
    long baseFilas = 0;
    long maxVisto = -1;
    // A forward-only recordset over a result that is otherwise read whole: its
    // rows come straight from the running statement as the walk reaches them,
    // and none is kept. Only a write through the connection makes it read the
    // rows still ahead into memory first (filas, from the current row on).
    bool adelante = false;
    Sentencia flujo; // positioned on the current row while it runs

    // Table-type.
    int indice = -1;
    std::vector<int> claveCampos; // field positions of the current index
    std::vector<bool> claveDesc;
    Sentencia cursor;
    int dirCursor = 0;
    bool cursorEnActual = false;
    std::vector<QVariant> claveActual;
    bool claveLeida = false; // claveActual is read only when a move needs it
    qint64 rowidActual = 0;
    QString cursorSql;
    QHash<quint32, QString> sqlSeek; // by comparison, key count and null pattern
    bool actualBorrada = false;

    // Editing.
    int modo = 0; // 0 none, 1 edit, 2 add
    QString sqlEscritura; // the last INSERT or UPDATE, kept while the same columns are written
    std::vector<char> sqlEscrituraMascara;
    int sqlEscrituraModo = 0;
    std::vector<QVariant> buffer;
    std::vector<char> tocado;
    qint64 rowidEdit = 0;
    QByteArray ultimaModificada;

    ~Impl() override { cerrar(); }

    void registrar()
    {
        abierto = true;
        ++recordsetsAbiertos;
        con->cursores.push_back(this);
    }

    void cerrar()
    {
        if (!abierto)
            return;
        abierto = false;
        --recordsetsAbiertos;
        fuente = nullptr;
        releer.liberar();
        vivo.liberar();
        cursor.liberar();
        flujo.liberar();
        devolverClaves(claves);
        auto& v = con->cursores;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

    // Keeps a keyset buffer for the next recordset on the connection (the
    // larger ones, up to a bound, so that one huge read does not pin its memory).
    void devolverClaves(std::vector<qint64>& v)
    {
        constexpr size_t kMaximo = size_t(1) << 20;
        constexpr size_t kGuardados = 2;
        if (v.capacity() == 0 || v.capacity() > kMaximo)
            return;
        auto& sobrantes = con->clavesSobrantes;
        v.clear();
        if (sobrantes.size() < kGuardados) {
            sobrantes.push_back(std::move(v));
        } else {
            auto menor = std::min_element(sobrantes.begin(), sobrantes.end(),
                                          [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            if (menor->capacity() < v.capacity())
                menor->swap(v);
        }
        v = {};
    }

    // An empty keyset buffer: the largest one kept on the connection, if any.
    std::vector<qint64> tomarClaves()
    {
        auto& sobrantes = con->clavesSobrantes;
        std::vector<qint64> v;
        auto mayor = std::max_element(sobrantes.begin(), sobrantes.end(),
                                      [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        if (mayor != sobrantes.end()) {
            v.swap(*mayor);
            sobrantes.erase(mayor);
        }
        return v;
    }

    void comprobarAbierto() const
    {
        if (!abierto)
            objetoNoValido();
    }

    bool esTabla() const { return tipo == dbOpenTable; }

    // ------------------------------------------------------------ columns
    // A result's columns follow from each column's name and declared type
    // and, where a table definition stands behind them, from the table and
    // field each one comes from; so the last results seen on this thread are
    // kept by those texts (and by the definition they were matched against):
    // a window that runs the same query again and again, or a writer that
    // opens the same table for every document, does not work them out each
    // time. The definition is held by the entry, so its address names it.
    void columnasVistas(sqlite3_stmt* st, int n)
    {
        struct Firma {
            std::string nombre, tipo, origen, tabla;
        };
        struct Vistas {
            std::shared_ptr<const TableDef> def;
            QString tabla; // a table's own columns: the table, for a table open
            std::vector<Firma> firma;
            std::vector<Col> cols;
            std::shared_ptr<const QHash<QString, int>> porNombre;
        };
        thread_local std::array<Vistas, 16> vistas;
        thread_local unsigned siguiente = 0;
        const int m = qMax(0, n - desp);
        auto texto = [](const char* t) { return t ? t : ""; };
        const auto origen = [&](int i) { return def ? texto(sqlite3_column_origin_name(st, i)) : ""; };
        const auto tabla = [&](int i) { return def ? texto(sqlite3_column_table_name(st, i)) : ""; };
        // A table open reads the table's own columns: the same definition (a
        // changed table is a new one) gives the same columns.
        const QString tablaPropia = esTabla() && def ? tablaSql : QString();
        for (Vistas& v : vistas) {
            if (v.def != def || int(v.firma.size()) != m)
                continue;
            if (!tablaPropia.isEmpty() && v.tabla == tablaPropia) {
                cols = v.cols;
                nombresComunes = v.porNombre;
                return;
            }
            bool igual = true;
            for (int i = 0; i < m && igual; ++i) {
                const Firma& f = v.firma[i];
                igual = f.nombre == texto(sqlite3_column_name(st, i + desp))
                        && f.tipo == texto(sqlite3_column_decltype(st, i + desp)) && f.origen == origen(i + desp)
                        && f.tabla == tabla(i + desp);
            }
            if (igual) {
                cols = v.cols;
                nombresComunes = v.porNombre;
                return;
            }
        }
        leerColumnasDe(st, n);
        Vistas& v = vistas[siguiente++ % vistas.size()];
        v.def = def;
        v.tabla = tablaPropia;
        v.firma.clear();
        for (int i = 0; i < m; ++i)
            v.firma.push_back({texto(sqlite3_column_name(st, i + desp)), texto(sqlite3_column_decltype(st, i + desp)),
                               origen(i + desp), tabla(i + desp)});
        v.cols = cols;
        v.porNombre = nombresComunes = tablaDeNombres(cols);
    }

    static std::shared_ptr<const QHash<QString, int>> tablaDeNombres(const std::vector<Col>& columnas)
    {
        auto r = std::make_shared<QHash<QString, int>>();
        QHash<QString, int> veces;
        for (const Col& c : columnas)
            ++veces[c.nombre.toCaseFolded()];
        for (int i = 0; i < int(columnas.size()); ++i)
            if (veces.value(columnas[size_t(i)].nombre.toCaseFolded()) == 1)
                r->insert(columnas[size_t(i)].nombre, i);
        return r;
    }

    void leerColumnas(sqlite3_stmt* st)
    {
        cols.clear();
        nombres.clear();
        nombresComunes.reset();
        literales.fill(Literal{});
        columnasVistas(st, sqlite3_column_count(st));
    }

    void leerColumnasDe(sqlite3_stmt* st, int n)
    {
        cols.reserve(size_t(qMax(0, n - desp)));
        // The table name of every column from one table is the same text of the
        // statement's schema: compared once. Columns usually come in the table's
        // order (SELECT *), so the field after the last one found is tried first.
        const char* tablaVista = nullptr;
        bool esLaTabla = false;
        int siguienteCampo = 0;
        const int nCampos = def ? int(def->Fields.size()) : 0;
        for (int i = desp; i < n; ++i) {
            Col c;
            c.nombre = QString::fromUtf8(sqlite3_column_name(st, i));
            const char* origen = def ? sqlite3_column_origin_name(st, i) : nullptr;
            const char* tabla = def ? sqlite3_column_table_name(st, i) : nullptr;
            if (def && tabla && tabla != tablaVista) {
                tablaVista = tabla;
                esLaTabla = def->Name.compare(QString::fromUtf8(tabla), Qt::CaseInsensitive) == 0;
            }
            if (def && origen && tabla && esLaTabla) {
                const QString o = QString::fromUtf8(origen);
                for (int j = 0; j < nCampos && c.campo < 0; ++j) {
                    const int k = (siguienteCampo + j) % nCampos;
                    if (def->Fields[k].Name.compare(o, Qt::CaseInsensitive) == 0)
                        c.campo = k;
                }
                if (c.campo >= 0)
                    siguienteCampo = c.campo + 1;
            }
            if (c.campo >= 0) {
                c.tipo = def->Fields[c.campo].Type;
                c.tamano = def->Fields[c.campo].Size;
            } else {
                c.tipo = tipoDeclarado(sqlite3_column_decltype(st, i), &c.tamano);
            }
            c.conv = conversion(c.tipo);
            cols.push_back(c);
        }
    }

    int columna(const QString& nombre)
    {
        // A literal's text never moves nor changes, so its address names it.
        // A walk asks for its fields in the same order on every row: the
        // entry after the one found last (the first after the last one
        // filled) is the one asked for next.
        const bool literal = !nombre.data_ptr().isMutable();
        if (literal) {
            unsigned j = ultimoLiteral + 1;
            if (j >= std::min<unsigned>(siguienteLiteral, unsigned(literales.size())))
                j = 0;
            if (literales[j].texto == nombre.constData() && literales[j].largo == nombre.size()) {
                ultimoLiteral = j;
                return literales[j].columna;
            }
        }
        return columnaBuscada(nombre, literal);
    }

    [[gnu::noinline]] int columnaBuscada(const QString& nombre, bool literal)
    {
        if (literal)
            for (unsigned k = 2; k <= literales.size(); ++k) {
                const unsigned j = (ultimoLiteral + k) % literales.size();
                const Literal& l = literales[j];
                if (l.texto == nombre.constData() && l.largo == nombre.size()) {
                    ultimoLiteral = j;
                    return l.columna;
                }
            }
        int r = -1;
        const auto it = nombres.constFind(nombre);
        if (it != nombres.cend()) {
            r = *it;
        } else if (const int c = nombresComunes ? nombresComunes->value(nombre, -1) : -1; c >= 0) {
            r = c;
        } else {
            // Texts of another length never compare equal, whatever their case.
            for (int i = 0; i < int(cols.size()) && r < 0; ++i)
                if (cols[i].nombre.size() == nombre.size()
                    && cols[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                    r = i;
            if (r < 0)
                return -1;
            // A literal is found by its address from now on (a recordset read
            // once by a few literal names never builds the table of names).
            if (!literal)
                nombres.insert(nombre, r);
        }
        if (literal && !nombre.isEmpty()) {
            ultimoLiteral = siguienteLiteral++ % literales.size();
            literales[ultimoLiteral] = {nombre.constData(), nombre.size(), r};
        }
        return r;
    }

    int columnaExistente(const QString& nombre)
    {
        const int i = columna(nombre);
        if (i < 0)
            columnaNoEncontrada(nombre);
        return i;
    }

    // ------------------------------------------------------------ current row
    qint64 rowidDeFila() const { return esTabla() ? rowidActual : claves[pos]; }

    void comprobarActual()
    {
        if (bof || eof)
            sinRegistroActual();
        if (esTabla() ? actualBorrada : borrada(pos))
            registroBorrado();
    }

    void leerClaveTabla(sqlite3_stmt* st)
    {
        rowidActual = sqlite3_column_int64(st, 0);
        claveLeida = false;
    }

    void asegurarClave()
    {
        if (claveLeida)
            return;
        sqlite3_stmt* st = fuente ? fuente : filaActual();
        claveActual.resize(claveCampos.size());
        for (size_t k = 0; k < claveCampos.size(); ++k)
            claveActual[k] = leerCrudo(st, claveCampos[k] + 1);
        claveLeida = true;
    }

    sqlite3_stmt* filaActual()
    {
        comprobarActual();
        if (fuente)
            return fuente;
        return releerFila();
    }

    // The current row read again by its row id (no statement stands on it).
    [[gnu::noinline]] sqlite3_stmt* releerFila()
    {
        if (!releer)
            releer = Sentencia(con.get(), esTabla() ? QStringLiteral("SELECT rowid,* FROM %1 WHERE rowid=?1").arg(tablaSql)
                                                    : sqlPorRowid);
        else
            releer.reiniciar();
        sqlite3_bind_int64(releer.get(), 1, rowidDeFila());
        if (!releer.paso())
            registroBorrado();
        fuente = releer.get();
        if (esTabla())
            leerClaveTabla(fuente);
        return fuente;
    }

    QVariant valor(int i)
    {
        comprobarAbierto();
        if (i < 0 || i >= int(cols.size()))
            columnaNoValida(i);
        if (modo)
            return buffer[i];
        if (materializada) {
            comprobarActual();
            if (flujo)
                return leerColumna(flujo.get(), i, cols[i].conv);
            return filas[pos - baseFilas][i];
        }
        return leerColumna(filaActual(), i + desp, cols[i].conv);
    }

    // The value of column i straight from the statement standing on the
    // current row, when it is read as `como` converts it; nullptr when the
    // value is held instead (a row being edited or added, a result read
    // whole) or the column converts otherwise. One call to the engine: the
    // typed reads ask the value itself for its kind, text and length.
    [[gnu::always_inline]] sqlite3_value* valorDirecto(int i, Conv como)
    {
        if (i < 0 || i >= int(cols.size()))
            columnaNoValida(i);
        if (modo || cols[i].conv != como)
            return nullptr;
        if (materializada) {
            if (!flujo)
                return nullptr;
            comprobarActual();
            return sqlite3_column_value(flujo.get(), i);
        }
        return sqlite3_column_value(filaActual(), i + desp);
    }

    // A typed read of column i: `directo` takes the value from the statement
    // into `r`, or says false when the stored value is not of the kind it
    // reads; then the value is read as ever and `convertir` converts it.
    // Both are template arguments, so that each read calls them directly.
    template <typename T, bool (*directo)(sqlite3_value*, T&), T (*convertir)(const QVariant&)>
    T leerConTipo(int i, Conv como)
    {
        T r{};
        if (sqlite3_value* v = valorDirecto(i, como))
            if (directo(v, r))
                return r;
        return convertir(valor(i));
    }

    // ------------------------------------------------------------ letting go before writes
    void soltar() override
    {
        if (esTabla() && fuente && !claveLeida && !actualBorrada && !bof && !eof)
            asegurarClave(); // later moves start from this key
        fuente = nullptr;
        releer.reiniciar();
        if (esTabla()) {
            cursor.reiniciar();
            cursorEnActual = false;
            return;
        }
        if (materializada) {
            guardarResto();
            return;
        }
        completar();
        vivo.reiniciar();
        vivoUtil = false;
        vivoAgotado = false;
        vivoPos = -1;
    }

    // ------------------------------------------------------------ forward-only
    std::vector<QVariant> filaDe(sqlite3_stmt* st) const
    {
        std::vector<QVariant> fila;
        fila.reserve(cols.size());
        for (int i = 0; i < int(cols.size()); ++i)
            fila.push_back(leerColumna(st, i + desp, cols[i].conv));
        return fila;
    }

    // Reads the current row and those still ahead into memory and lets go of the statement.
    void guardarResto()
    {
        if (!flujo)
            return;
        filas.clear();
        baseFilas = pos;
        do
            filas.push_back(filaDe(flujo.get()));
        while (flujo.paso());
        flujo.liberar();
    }

    // Runs the statement and stands on its first row.
    void abrirAdelante()
    {
        flujo = Sentencia(con.get(), sqlConsulta);
        vincularParametros(flujo.get());
        const bool hay = flujo.paso();
        leerColumnas(flujo.get());
        if (!hay)
            flujo.liberar();
        completo = true;
        pos = 0;
        maxVisto = hay ? 0 : -1;
        bof = eof = !hay;
    }

    // Only MoveNext moves it (and MoveFirst while it stands on the first row).
    void moverAdelante(int como)
    {
        if (como == 0 && pos == 0) {
            if (eof)
                sinRegistroActual();
            return;
        }
        if (como != 2)
            noAdmitida();
        if (eof)
            sinRegistroActual();
        ++pos;
        bool hay;
        if (flujo) {
            hay = flujo.paso();
            if (!hay)
                flujo.liberar();
        } else {
            hay = pos - baseFilas < long(filas.size());
        }
        bof = false;
        eof = !hay;
        if (hay)
            maxVisto = std::max(maxVisto, pos);
    }

    // ------------------------------------------------------------ dynaset
    // Carries out a pending MoveLast.
    // Looked at before every read and move: the check is compiled in place.
    [[gnu::always_inline]] void alDia()
    {
        if (ultimoPendiente)
            cumplirUltimo();
        if (extremoPendiente)
            cumplirExtremo();
    }

    // What looks at no row (the columns, a new row being written) leaves a
    // table's first record to be looked for later.
    [[gnu::always_inline]] void alDiaSinPosicion()
    {
        if (ultimoPendiente)
            cumplirUltimo();
    }

    [[gnu::noinline]] void cumplirExtremo()
    {
        extremoPendiente = false;
        std::vector<qint64> anadidas;
        anadidas.swap(anadidasPendiente);
        bof = eof = true;
        moverTablaExtremo(true);
        while (!eof && std::find(anadidas.begin(), anadidas.end(), rowidActual) != anadidas.end()) {
            if (cursor.paso()) {
                fuente = cursor.get();
                leerClaveTabla(fuente);
            } else {
                cursorEnActual = false;
                fuente = nullptr;
                bof = eof = true;
            }
        }
    }

    // An absolute move (MoveFirst, MoveLast) needs no first record.
    void olvidarExtremo()
    {
        extremoPendiente = false;
        anadidasPendiente.clear();
    }

    [[gnu::noinline]] void cumplirUltimo()
    {
        ultimoPendiente = false;
        completar();
        const long q = anterior(total());
        if (q < 0)
            sinRegistroActual();
        irA(q);
    }

    void vincularParametros(sqlite3_stmt* st)
    {
        for (int i = 0; i < int(parametros.size()); ++i)
            vincular(st, i + 1, parametros[i]);
    }

    // Steps the running statement; false at its end.
    bool pasoVivo()
    {
        if (vivoAgotado)
            return false;
        if (!vivo.paso()) {
            vivoAgotado = true;
            return false;
        }
        ++vivoPos;
        return true;
    }

    void reiniciarVivo()
    {
        vivo.reiniciar();
        vincularParametros(vivo.get());
        vivoPos = -1;
        vivoAgotado = false;
        vivoUtil = true;
    }

    void completar()
    {
        if (completo || materializada)
            return;
        bool hecho = false;
        if (!sqlSoloRowid.isEmpty()) {
            try {
                Sentencia s(con.get(), sqlSoloRowid);
                vincularParametros(s.get());
                std::vector<qint64> todas = tomarClaves();
                todas.reserve(std::max<size_t>(claves.size() * 2, 1024));
                while (s.paso())
                    todas.push_back(sqlite3_column_int64(s.get(), 0));
                if (todas.size() >= claves.size() && std::equal(claves.begin(), claves.end(), todas.begin())) {
                    claves.swap(todas);
                    hecho = true;
                }
                devolverClaves(todas);
            } catch (const ErrorDao&) {
                // ORDER BY on an alias of the list: walk the statement itself below.
            }
        }
        if (!hecho) {
            if (!vivoUtil || vivoPos != long(claves.size()) - 1)
                lanzar(errGeneral, QStringLiteral("No se pudo completar el conjunto de registros"));
            while (pasoVivo()) {
                claves.push_back(sqlite3_column_int64(vivo.get(), 0));
            }
        }
        completo = true;
        if (fuente == vivo.get() && vivoPos != pos)
            fuente = nullptr;
    }

    long total() const { return materializada ? long(filas.size()) : long(claves.size()); }

    bool borrada(long p) const { return !materializada && size_t(p) < borradas.size() && borradas[p]; }

    // Makes keyset row p current (p valid).
    void irA(long p)
    {
        pos = p;
        bof = eof = false;
        maxVisto = std::max(maxVisto, p);
        fuente = nullptr;
        if (materializada)
            return;
        if (vivoUtil && vivoPos == p) {
            if (!vivoAgotado)
                fuente = vivo.get();
            return;
        }
        if (vivoUtil && vivoPos == p - 1 && !vivoAgotado) {
            if (pasoVivo() && sqlite3_column_int64(vivo.get(), 0) == claves[p]) {
                fuente = vivo.get();
                return;
            }
            vivoUtil = false; // no longer in step with the keyset: read rows by id
        }
    }

    // Next row after p that is not deleted, extending the keyset; -1 when none.
    long siguiente(long p)
    {
        for (long q = p + 1;; ++q) {
            if (q < total()) {
                if (!borrada(q))
                    return q;
                continue;
            }
            if (completo || materializada)
                return -1;
            // Extend the keyset from the running statement.
            if (!vivoUtil || vivoPos != long(claves.size()) - 1) {
                completar();
                if (q < total() && !borrada(q))
                    return q;
                if (q >= total())
                    return -1;
                continue;
            }
            if (!pasoVivo()) {
                completo = true;
                return -1;
            }
            claves.push_back(sqlite3_column_int64(vivo.get(), 0));
            if (q == long(claves.size()) - 1) {
                pos = q;
                bof = eof = false;
                maxVisto = std::max(maxVisto, q);
                fuente = vivo.get();
                return -2; // already positioned
            }
        }
    }

    long anterior(long p)
    {
        for (long q = std::min(p, total()) - 1; q >= 0; --q)
            if (!borrada(q))
                return q;
        return -1;
    }

    void moverDynaset(int como) // 0 first, 1 last, 2 next, 3 previous
    {
        modo = 0;
        if (adelante) {
            moverAdelante(como);
            return;
        }
        switch (como) {
        case 0: {
            const long q = siguiente(-1);
            if (q == -1)
                sinRegistroActual();
            if (q == -2)
                return;
            if (completo && !materializada && vivoPos != q && !(vivoUtil && vivoPos == q - 1)) {
                reiniciarVivo();
                vivoPos = -1;
            }
            irA(q);
            return;
        }
        case 1: {
            // Deferred while nothing stands in the way: rows known to exist
            // and none deleted, so the last one is there to stand on.
            if (!completo && !materializada && !claves.empty() && nBorradas == 0) {
                ultimoPendiente = true;
                bof = eof = false;
                fuente = nullptr;
                return;
            }
            completar();
            const long q = anterior(total());
            if (q < 0)
                sinRegistroActual();
            irA(q);
            return;
        }
        case 2: {
            if (eof)
                sinRegistroActual();
            const long q = siguiente(bof ? -1 : pos);
            if (q == -2)
                return;
            if (q == -1) {
                pos = total();
                eof = true;
                bof = total() == 0;
                fuente = nullptr;
                return;
            }
            irA(q);
            return;
        }
        default: {
            if (bof)
                sinRegistroActual();
            const long q = anterior(eof ? total() : pos);
            if (q < 0) {
                pos = -1;
                bof = true;
                fuente = nullptr;
                return;
            }
            irA(q);
            return;
        }
        }
    }

    // The definition was taken before the first step without reading the file
    // (see Conexion::versionEsquema): once that step has shown this connection
    // what another one changed, it is taken again if the schema moved.
    void revisarDefinicion()
    {
        if (!def || con->sinCambios(esquema))
            return;
        if (auto vigente = con->buscarDefinicion(def->Name, esquema, false))
            def = std::move(vigente);
    }

    void abrirDynaset()
    {
        fuente = nullptr;
        flujo.liberar();
        filas.clear();
        baseFilas = 0;
        if (adelante) {
            abrirAdelante();
            return;
        }
        if (materializada) {
            Sentencia s(con.get(), sqlConsulta);
            vincularParametros(s.get());
            bool columnas = false;
            while (s.paso()) {
                if (!columnas) {
                    leerColumnas(s.get());
                    columnas = true;
                }
                filas.push_back(filaDe(s.get()));
            }
            if (!columnas)
                leerColumnas(s.get());
            completo = true;
        } else {
            vivo = Sentencia(con.get(), sqlConsulta);
            reiniciarVivo();
            ultimoPendiente = false;
            cuentaCompleta = false;
            devolverClaves(claves);
            claves = tomarClaves();
            borradas.clear();
            nBorradas = 0;
            completo = false;
        }
        pos = -1;
        maxVisto = -1;
        bof = eof = true;
        const long q = siguiente(-1);
        // Columns are read once the statement has run: a statement prepared before
        // another connection changed the table is prepared again by its first step.
        if (!materializada) {
            revisarDefinicion();
            leerColumnas(vivo.get());
        }
        if (q >= 0)
            irA(q);
        else if (q == -1)
            pos = 0;
    }

    // ------------------------------------------------------------ table-type
    QString ordenSql(bool inverso) const
    {
        QStringList partes;
        for (size_t k = 0; k < claveCampos.size(); ++k)
            partes << nombreSql(def->Fields[claveCampos[k]].Name)
                          + ((claveDesc[k] != inverso) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        partes << (inverso ? QStringLiteral("rowid DESC") : QStringLiteral("rowid ASC"));
        return partes.join(QLatin1Char(','));
    }

    // Condition "the row comes after (or before) the given key in index order".
    // valores holds the key values, then the row id when conRowid.
    QString condicion(bool despues, bool incluyeIgual, const QVariantList& valores, int n, bool conRowid) const
    {
        bool simple = true;
        for (int k = 0; k < n; ++k)
            if (claveDesc[k] || valores[k].isNull())
                simple = false;
        const int m = n + (conRowid ? 1 : 0);
        if (simple) {
            QStringList izq, der;
            for (int k = 0; k < n; ++k) {
                izq << nombreSql(def->Fields[claveCampos[k]].Name);
                der << QStringLiteral("?%1").arg(k + 1);
            }
            if (conRowid) {
                izq << QStringLiteral("rowid");
                der << QStringLiteral("?%1").arg(n + 1);
            }
            const QString op = despues ? (incluyeIgual ? QStringLiteral(">=") : QStringLiteral(">"))
                                       : (incluyeIgual ? QStringLiteral("<=") : QStringLiteral("<"));
            if (m == 1)
                return izq[0] + op + der[0];
            return QLatin1Char('(') + izq.join(QLatin1Char(',')) + QStringLiteral(")") + op + QLatin1Char('(')
                   + der.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        // Lexicographic comparison written out, with NULL first in ascending order.
        auto nombre = [&](int k) {
            return k < n ? nombreSql(def->Fields[claveCampos[k]].Name) : QStringLiteral("rowid");
        };
        auto igual = [&](int k) {
            return (k < n && valores[k].isNull()) ? nombre(k) + QStringLiteral(" IS NULL")
                                                  : nombre(k) + QStringLiteral("=?%1").arg(k + 1);
        };
        auto estricto = [&](int k) {
            const bool desc = k < n && claveDesc[k];
            const bool mayor = despues != desc; // comparison in the column's own order
            if (k < n && valores[k].isNull())
                return mayor ? nombre(k) + QStringLiteral(" IS NOT NULL") : QStringLiteral("0");
            return mayor ? nombre(k) + QStringLiteral(">?%1").arg(k + 1)
                         : QStringLiteral("(%1<?%2 OR %1 IS NULL)").arg(nombre(k)).arg(k + 1);
        };
        QStringList alternativas;
        for (int k = 0; k < m; ++k) {
            QStringList y;
            for (int j = 0; j < k; ++j)
                y << igual(j);
            y << estricto(k);
            alternativas << y.join(QStringLiteral(" AND "));
        }
        if (incluyeIgual) {
            QStringList y;
            for (int j = 0; j < m; ++j)
                y << igual(j);
            alternativas << y.join(QStringLiteral(" AND "));
        }
        return QLatin1Char('(') + alternativas.join(QStringLiteral(") OR (")) + QLatin1Char(')');
    }

    void vincularValores(sqlite3_stmt* st, const QVariantList& valores)
    {
        for (int k = 0; k < int(valores.size()); ++k)
            if (!valores[k].isNull())
                vincular(st, k + 1, valores[k]);
    }

    QString sqlCursor(const QString& donde, bool inverso) const
    {
        return QStringLiteral("SELECT rowid,* FROM %1%2 ORDER BY %3")
            .arg(tablaSql, donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde, ordenSql(inverso));
    }

    // Opens the moving cursor (the same statement again when the text is the same) and steps it once.
    bool abrirCursor(const QString& sql, bool inverso, const QVariantList& valores)
    {
        fuente = nullptr;
        if (cursor && sql == cursorSql) {
            cursor.reiniciar();
        } else {
            cursor = Sentencia(con.get(), sql);
            cursorSql = sql;
        }
        vincularValores(cursor.get(), valores);
        dirCursor = inverso ? -1 : 1;
        if (!cursor.paso()) {
            cursorEnActual = false;
            return false;
        }
        cursorEnActual = true;
        fuente = cursor.get();
        leerClaveTabla(fuente);
        actualBorrada = false;
        bof = eof = false;
        return true;
    }

    QVariantList claveConRowid()
    {
        asegurarClave();
        QVariantList v(claveActual.begin(), claveActual.end());
        v << QVariant(qlonglong(rowidActual));
        return v;
    }

    void moverTabla(int como)
    {
        modo = 0;
        switch (como) {
        case 0:
        case 1:
            if (!abrirCursor(sqlCursor(QString(), como == 1), como == 1, {})) {
                bof = eof = true;
                sinRegistroActual();
            }
            return;
        default: {
            const bool adelante = como == 2;
            if (adelante ? eof : bof)
                sinRegistroActual();
            if (adelante ? bof : eof) {
                moverTablaExtremo(adelante);
                return;
            }
            if (cursorEnActual && dirCursor == (adelante ? 1 : -1) && !actualBorrada) {
                if (cursor.paso()) {
                    fuente = cursor.get();
                    leerClaveTabla(fuente);
                    return;
                }
            } else {
                const QVariantList v = claveConRowid();
                if (abrirCursor(sqlCursor(condicion(adelante, false, v, int(claveCampos.size()), true), !adelante),
                                !adelante, v))
                    return;
            }
            cursorEnActual = false;
            fuente = nullptr;
            (adelante ? eof : bof) = true;
            return;
        }
        }
    }

    void moverTablaExtremo(bool primero)
    {
        if (!abrirCursor(sqlCursor(QString(), !primero), !primero, {})) {
            bof = eof = true;
        }
    }

    void abrirTabla()
    {
        cursor = Sentencia(con.get(), QStringLiteral("SELECT rowid,* FROM %1 LIMIT 0").arg(tablaSql));
        cursor.paso(); // columns as the table is now (see abrirDynaset)
        revisarDefinicion();
        leerColumnas(cursor.get());
        cursor.liberar();
        bof = eof = true;
        extremoPendiente = true;
    }

    void fijarIndice(int i)
    {
        const dao::Index& x = def->Indexes[i];
        indice = i;
        claveCampos.clear();
        claveDesc.clear();
        for (QString n : x.Fields) {
            const bool desc = n.startsWith(QLatin1Char('-'));
            if (desc || n.startsWith(QLatin1Char('+')))
                n = n.mid(1);
            const Field* f = def->campo(n);
            if (!f)
                lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(n));
            claveCampos.push_back(int(f - def->Fields.data()));
            claveDesc.push_back(desc);
        }
        modo = 0;
        sqlSeek.clear();
        cursor.liberar();
        cursorEnActual = false;
        fuente = nullptr;
        bof = eof = true;
        anadidasPendiente.clear();
        extremoPendiente = true;
    }

    void seek(const QString& comparacion, const QVariantList& claves)
    {
        comprobarAbierto();
        if (!esTabla())
            noAdmitida();
        if (indice < 0)
            lanzar(errSinIndice, QStringLiteral("Operación no válida sin un índice activo"));
        if (claves.isEmpty() || claves.size() > qsizetype(claveCampos.size()))
            lanzar(errArgumentoNoValido, QStringLiteral("Número de valores de clave no válido"));
        modo = 0;
        const int n = int(claves.size());
        const QString op = comparacion.trimmed();
        const int codigo = op == QLatin1String("=")    ? 1
                           : op == QLatin1String(">=") ? 2
                           : op == QLatin1String(">")  ? 3
                           : op == QLatin1String("<=") ? 4
                           : op == QLatin1String("<")  ? 5
                                                       : 0;
        if (!codigo)
            lanzar(errArgumentoNoValido, QStringLiteral("Comparación no válida en Seek: '%1'").arg(comparacion));
        const bool inverso = codigo >= 4;
        quint32 clave = quint32(codigo) | quint32(n) << 3;
        for (int k = 0; k < n; ++k)
            if (claves[k].isNull())
                clave |= 1u << (8 + k);
        auto it = sqlSeek.constFind(clave);
        if (it == sqlSeek.cend()) {
            QString donde;
            if (codigo == 1) {
                QStringList y;
                for (int k = 0; k < n; ++k)
                    y << (claves[k].isNull() ? nombreSql(def->Fields[claveCampos[k]].Name) + QStringLiteral(" IS NULL")
                                             : nombreSql(def->Fields[claveCampos[k]].Name) + QStringLiteral("=?%1").arg(k + 1));
                donde = y.join(QStringLiteral(" AND "));
            } else {
                donde = condicion(!inverso, codigo == 2 || codigo == 4, claves, n, false);
            }
            it = sqlSeek.insert(clave, sqlCursor(donde, inverso));
        }
        const bool estabaEnFila = !bof && !eof;
        noMatch = !abrirCursor(*it, inverso, claves);
        if (!noMatch && codigo == 1)
            cursorEnActual = false; // the next move goes on in index order, not among the matches
        if (noMatch) {
            // The current row is left as it was (read again when asked).
            cursorEnActual = false;
            fuente = nullptr;
            bof = eof = !estabaEnFila;
        }
    }

    long contarTabla(const QString& donde, const QVariantList& valores)
    {
        Sentencia s(con.get(), QStringLiteral("SELECT count(*) FROM %1%2")
                                   .arg(tablaSql, donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde));
        vincularValores(s.get(), valores);
        s.paso();
        return long(sqlite3_column_int64(s.get(), 0));
    }

    // ------------------------------------------------------------ editing
    void comprobarActualizable()
    {
        if (!actualizable)
            lanzar(errSoloLectura, QStringLiteral("No se puede actualizar. Base de datos u objeto de solo lectura"));
    }

    qint64 siguienteContador()
    {
        Sentencia s(con.get(), QStringLiteral("SELECT max(coalesce((SELECT seq FROM %1sqlite_sequence WHERE name=?1),0),"
                                              "coalesce((SELECT max(rowid) FROM %2),0))+1")
                                   .arg(esquema.isEmpty() ? QString() : nombreSql(esquema) + QLatin1Char('.'), tablaSql));
        const QByteArray u = def->Name.toUtf8();
        sqlite3_bind_text(s.get(), 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        s.paso();
        return sqlite3_column_int64(s.get(), 0);
    }

    // The default value of each field of the table, worked out once per
    // definition on this thread: a new row of a table written again and again
    // does not parse every default each time. A default that calls a function
    // (Date(), Now()) is worked out at each new row, as it depends on the clock.
    struct Defectos {
        std::shared_ptr<const TableDef> def;
        std::vector<QVariant> valores;
        std::vector<char> delReloj;
    };
    const Defectos& defectosDeTabla()
    {
        thread_local std::array<Defectos, 8> hechos;
        thread_local unsigned siguiente = 0;
        for (const Defectos& d : hechos)
            if (d.def == def)
                return d;
        Defectos& d = hechos[siguiente++ % hechos.size()];
        d.def = def;
        d.valores.clear();
        d.delReloj.clear();
        for (const Field& f : def->Fields) {
            const bool reloj = f.DefaultValue.contains(QLatin1Char('('));
            d.delReloj.push_back(reloj ? 1 : 0);
            d.valores.push_back(reloj ? QVariant() : valorPorDefecto(f));
        }
        return d;
    }

    void empezarEdicion(int nuevoModo)
    {
        comprobarAbierto();
        comprobarActualizable();
        if (nuevoModo == 1) {
            comprobarActual();
            buffer.assign(cols.size(), QVariant());
            for (int i = 0; i < int(cols.size()); ++i)
                buffer[i] = leerColumna(filaActual(), i + desp, cols[i].conv);
            rowidEdit = rowidDeFila();
        } else {
            buffer.assign(cols.size(), QVariant());
            const Defectos& defectos = defectosDeTabla();
            for (int i = 0; i < int(cols.size()); ++i) {
                if (cols[i].campo < 0)
                    continue;
                const size_t k = size_t(cols[i].campo);
                const Field& f = def->Fields[k];
                if (f.Attributes & dbAutoIncrField)
                    buffer[i] = QVariant(int(siguienteContador()));
                else if (defectos.delReloj[k])
                    buffer[i] = valorPorDefecto(f);
                else
                    buffer[i] = defectos.valores[k];
            }
        }
        tocado.assign(cols.size(), 0);
        modo = nuevoModo;
    }

    void asignar(const QString& nombre, const QVariant& v)
    {
        comprobarAbierto();
        const int i = columnaExistente(nombre);
        if (!modo)
            lanzar(errActualizacionSinEdit, QStringLiteral("Actualizar o CancelarActualización sin AgregarNuevo o Modificar"));
        if (cols[i].campo < 0)
            lanzar(errCampoNoActualizable, QStringLiteral("No se puede actualizar el campo '%1'").arg(nombre));
        const Field& f = def->Fields[cols[i].campo];
        if ((f.Attributes & dbAutoIncrField) && modo == 1)
            lanzar(errCampoNoActualizable, QStringLiteral("No se puede actualizar el campo '%1'").arg(nombre));
        buffer[i] = valorParaCampo(f, v);
        tocado[i] = 1;
    }

    // The INSERT or UPDATE that writes these fields of the table (positions
    // in its definition, in order). The last texts built on this thread are
    // kept by table, fields and kind of write: a writer that opens the table
    // for every document it stores writes the same columns each time.
    QString textoEscritura(const std::vector<int>& campos)
    {
        struct Hecha {
            std::shared_ptr<const TableDef> def;
            QString tabla;
            int modo = 0;
            std::vector<int> campos;
            QString sql;
        };
        thread_local std::array<Hecha, 16> hechas;
        thread_local unsigned siguiente = 0;
        for (const Hecha& h : hechas)
            if (h.def == def && h.modo == modo && h.campos == campos && h.tabla == tablaSql)
                return h.sql;
        QStringList nombresCols, marcas;
        for (int campo : campos) {
            nombresCols << nombreSql(def->Fields[size_t(campo)].Name);
            marcas << QStringLiteral("?%1").arg(marcas.size() + 1);
        }
        QString sql;
        if (modo == 1) {
            for (int k = 0; k < int(nombresCols.size()); ++k)
                nombresCols[k] += QLatin1Char('=') + marcas[k];
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3")
                      .arg(tablaSql, nombresCols.join(QLatin1Char(',')))
                      .arg(campos.size() + 1);
        } else if (campos.empty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tablaSql);
        } else {
            sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                      .arg(tablaSql, nombresCols.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
        }
        Hecha& h = hechas[siguiente++ % hechas.size()];
        h = {def, tablaSql, modo, campos, sql};
        return sql;
    }

    void actualizar()
    {
        comprobarAbierto();
        if (!modo)
            lanzar(errActualizacionSinEdit, QStringLiteral("Actualizar o CancelarActualización sin AgregarNuevo o Modificar"));
        // The columns written: those assigned, and for a new row every value it holds (defaults too).
        std::vector<char>& mascara = mascaraEscritura;
        mascara.assign(cols.size(), 0);
        int escritas = 0;
        for (int i = 0; i < int(cols.size()); ++i) {
            if (cols[i].campo >= 0 && (tocado[i] || (modo == 2 && !buffer[i].isNull()))) {
                mascara[i] = 1;
                ++escritas;
            }
        }
        con->antesDeEscribir();
        if (modo == 1 && escritas == 0) {
            ultimaModificada = marcaDe(rowidEdit);
            modo = 0;
            return;
        }
        if (mascara != sqlEscrituraMascara || modo != sqlEscrituraModo) {
            std::vector<int> campos;
            campos.reserve(size_t(escritas));
            for (int i = 0; i < int(cols.size()); ++i)
                if (mascara[i])
                    campos.push_back(cols[i].campo);
            sqlEscritura = textoEscritura(campos);
            sqlEscrituraMascara = mascara;
            sqlEscrituraModo = modo;
        }
        Sentencia s(con.get(), sqlEscritura);
        // Texts are bound from their UTF-8 bytes, written here for all of
        // them at once, not copied by the engine: the bytes live until the
        // statement has run, and it lets go of them before it goes back to
        // the pool of statements.
        const auto esTexto = [](const QVariant& v) { return !v.isNull() && v.typeId() == QMetaType::QString; };
        qsizetype espacio = 0;
        for (int i = 0; i < int(cols.size()); ++i)
            if (mascara[i] && esTexto(buffer[i]))
                espacio += 3 * static_cast<const QString*>(buffer[i].constData())->size();
        QVarLengthArray<char, 2048> textos(espacio);
        char* libre = textos.data();
        const SoltarVinculos soltar{s.get()};
        int k = 0;
        for (int i = 0; i < int(cols.size()); ++i) {
            if (!mascara[i])
                continue;
            if (esTexto(buffer[i])) {
                char* fin = escribirUtf8(libre, *static_cast<const QString*>(buffer[i].constData()));
                sqlite3_bind_text(s.get(), ++k, libre, int(fin - libre), SQLITE_STATIC);
                libre = fin;
            } else {
                vincular(s.get(), ++k, buffer[i]);
            }
        }
        if (modo == 1) {
            sqlite3_bind_int64(s.get(), k + 1, rowidEdit);
            s.paso();
            if (sqlite3_changes(con->db) == 0)
                registroBorrado();
            ultimaModificada = marcaDe(rowidEdit);
            claveLeida = false; // the key of the current row may have changed
        } else {
            s.paso();
            const qint64 nuevo = sqlite3_last_insert_rowid(con->db);
            ultimaModificada = marcaDe(nuevo);
            if (!esTabla()) {
                claves.push_back(nuevo);
            } else if (extremoPendiente) {
                anadidasPendiente.push_back(nuevo);
            }
        }
        modo = 0;
        fuente = nullptr;
    }

    void borrar()
    {
        comprobarAbierto();
        comprobarActualizable();
        comprobarActual();
        modo = 0;
        const qint64 r = rowidDeFila();
        if (esTabla())
            asegurarClave(); // the moves after the delete start from its key
        con->antesDeEscribir();
        Sentencia s(con.get(), QStringLiteral("DELETE FROM %1 WHERE rowid=?1").arg(tablaSql));
        sqlite3_bind_int64(s.get(), 1, r);
        s.paso();
        fuente = nullptr;
        if (esTabla()) {
            actualBorrada = true;
        } else {
            if (borradas.size() <= size_t(pos))
                borradas.resize(size_t(pos) + 1, 0);
            borradas[pos] = 1;
            ++nBorradas;
        }
    }

    // ------------------------------------------------------------ find
    bool cumple(long p, const QString& criterio, const QSet<qint64>& coincidentes)
    {
        if (!materializada)
            return coincidentes.contains(claves[p]);
        QStringList alias;
        for (int i = 0; i < int(cols.size()); ++i)
            alias << QStringLiteral("?%1 AS %2").arg(i + 1).arg(nombreSql(cols[i].nombre));
        Sentencia s(con.get(), QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END FROM (SELECT %2)")
                                   .arg(criterio, alias.join(QLatin1Char(','))));
        for (int i = 0; i < int(cols.size()); ++i)
            vincular(s.get(), i + 1, filas[p][i]);
        s.paso();
        return sqlite3_column_int(s.get(), 0) != 0;
    }

    void buscar(const QString& criterioJet, int como) // 0 first, 1 last, 2 next, 3 previous
    {
        comprobarAbierto();
        if (esTabla() || adelante)
            noAdmitida();
        modo = 0;
        const QString criterio = expresion(criterioJet);
        completar();
        QSet<qint64> coincidentes;
        if (!materializada) {
            Sentencia s(con.get(), QStringLiteral("SELECT brv_rid FROM (%1) WHERE %2").arg(sqlConsulta, criterio));
            vincularParametros(s.get());
            while (s.paso())
                coincidentes.insert(sqlite3_column_int64(s.get(), 0));
        }
        const long n = total();
        long desde, paso;
        switch (como) {
        case 0: desde = 0; paso = 1; break;
        case 1: desde = n - 1; paso = -1; break;
        case 2: desde = (bof ? -1 : eof ? n : pos) + 1; paso = 1; break;
        default: desde = (eof ? n : bof ? -1 : pos) - 1; paso = -1; break;
        }
        for (long p = desde; p >= 0 && p < n; p += paso) {
            if (borrada(p))
                continue;
            if (cumple(p, criterio, coincidentes)) {
                noMatch = false;
                irA(p);
                return;
            }
        }
        noMatch = true;
    }
};

// ---------------------------------------------------------------- factories (used by Database)

namespace interno {
Recordset abrirRecordsetTabla(const std::shared_ptr<Conexion>& con, const QString& tabla)
{
    auto d = std::make_shared<Recordset::Impl>();
    d->con = con;
    d->tipo = dbOpenTable;
    d->def = con->definicion(tabla, QString(), false);
    d->tablaSql = nombreSql(d->def->Name);
    d->actualizable = !con->soloLectura;
    d->abrirTabla();
    d->registrar();
    return Recordset(d);
}

Recordset abrirRecordsetConsulta(const std::shared_ptr<Conexion>& con, const Traduccion& t,
                                 const QVariantList& parametros, int tipo)
{
    auto d = std::make_shared<Recordset::Impl>();
    d->con = con;
    d->tipo = tipo;
    d->parametros = parametros;
    if (t.actualizable) {
        d->def = con->buscarDefinicion(t.tabla, t.esquema, false);
    }
    if (d->def) {
        d->esquema = t.esquema;
        d->tablaSql = (t.esquema.isEmpty() ? QString() : nombreSql(t.esquema) + QLatin1Char('.')) + nombreSql(d->def->Name);
        d->sqlConsulta = t.conRowid;
        d->sqlSoloRowid = t.soloRowid;
        d->sqlPorRowid = t.porRowid;
        d->actualizable = tipo == dbOpenDynaset && !con->soloLectura;
        d->desp = 1;
    } else {
        d->sqlConsulta = t.sql;
        d->materializada = true;
        d->adelante = tipo == dbOpenForwardOnly;
        d->desp = 0;
    }
    d->abrirDynaset();
    d->registrar();
    return Recordset(d);
}
} // namespace interno

// ---------------------------------------------------------------- public interface

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(const Recordset&) = default;
Recordset& Recordset::operator=(const Recordset&) = default;
Recordset::Recordset(std::shared_ptr<Impl> impl) : d(std::move(impl)) {}

bool Recordset::isOpen() const { return d && d->abierto; }

void Recordset::Close()
{
    if (d)
        d->cerrar();
}

#define ABIERTO()                                                                                                      \
    do {                                                                                                               \
        if (!d)                                                                                                        \
            objetoNoValido();                                                                                          \
        d->comprobarAbierto();                                                                                         \
        d->alDia();                                                                                                    \
    } while (0)

// For what looks at no row: a table's first record stays to be looked for.
#define ABIERTO_SIN_POSICION()                                                                                         \
    do {                                                                                                               \
        if (!d)                                                                                                        \
            objetoNoValido();                                                                                          \
        d->comprobarAbierto();                                                                                         \
        d->alDiaSinPosicion();                                                                                         \
    } while (0)

bool Recordset::Eof() const
{
    ABIERTO();
    return d->eof;
}

bool Recordset::Bof() const
{
    ABIERTO();
    return d->bof;
}

void Recordset::MoveFirst()
{
    if (!d)
        objetoNoValido();
    d->comprobarAbierto();
    if (d->ultimoPendiente) {
        // The last row was never looked at: the walk starts again from the
        // first, and only the count keeps what MoveLast promised.
        d->ultimoPendiente = false;
        d->cuentaCompleta = true;
    }
    d->olvidarExtremo();
    d->alDia();
    d->esTabla() ? d->moverTabla(0) : d->moverDynaset(0);
}

void Recordset::MoveLast()
{
    if (d)
        d->olvidarExtremo();
    ABIERTO();
    d->esTabla() ? d->moverTabla(1) : d->moverDynaset(1);
}

void Recordset::MoveNext()
{
    ABIERTO();
    d->esTabla() ? d->moverTabla(2) : d->moverDynaset(2);
}

void Recordset::MovePrevious()
{
    ABIERTO();
    d->esTabla() ? d->moverTabla(3) : d->moverDynaset(3);
}

void Recordset::Move(long filas)
{
    ABIERTO();
    if (filas == 0) {
        d->comprobarActual();
        return;
    }
    for (long i = 0; i < std::labs(filas); ++i) {
        if (filas > 0 ? d->eof : d->bof) {
            if (i == 0)
                sinRegistroActual();
            break; // moving past the end leaves EOF (or BOF) set, as DAO does
        }
        filas > 0 ? MoveNext() : MovePrevious();
    }
}

long Recordset::RecordCount() const
{
    ABIERTO();
    if (d->esTabla())
        return d->contarTabla(QString(), {});
    if (d->materializada)
        return d->maxVisto + 1;
    if (d->cuentaCompleta)
        d->completar();
    return long(d->claves.size()) - d->nBorradas;
}

long Recordset::AbsolutePosition() const
{
    ABIERTO();
    if (d->bof || d->eof)
        return -1;
    if (d->esTabla()) {
        const QVariantList v = d->claveConRowid();
        return d->contarTabla(d->condicion(false, false, v, int(d->claveCampos.size()), true), v);
    }
    long borradasAntes = 0;
    if (!d->materializada)
        for (long p = 0; p < d->pos; ++p)
            borradasAntes += d->borrada(p) ? 1 : 0;
    return d->pos - borradasAntes;
}

void Recordset::setAbsolutePosition(long posicion)
{
    ABIERTO();
    if (d->esTabla() || d->adelante)
        noAdmitida();
    if (posicion < 0)
        sinRegistroActual();
    d->modo = 0;
    long q = -1;
    for (long k = 0; k <= posicion; ++k) {
        const long s = d->siguiente(q);
        if (s == -1)
            sinRegistroActual();
        q = s == -2 ? d->pos : s;
    }
    d->irA(q);
}

double Recordset::PercentPosition() const
{
    ABIERTO();
    if (d->adelante)
        noAdmitida(); // the rows ahead are not counted
    if (d->bof || d->eof)
        return 0.0;
    const long total = d->esTabla() ? d->contarTabla(QString(), {})
                                    : (d->completar(), d->total() - d->nBorradas);
    if (total <= 0)
        return 0.0;
    return 100.0 * double(AbsolutePosition() + 1) / double(total);
}

QByteArray Recordset::Bookmark() const
{
    ABIERTO();
    d->comprobarActual();
    if (d->materializada)
        return marcaDe(d->pos);
    return marcaDe(d->rowidDeFila());
}

void Recordset::setBookmark(const QByteArray& marca)
{
    ABIERTO();
    if (d->adelante)
        noAdmitida();
    const qint64 v = deMarca(marca);
    d->modo = 0;
    if (d->esTabla()) {
        d->rowidActual = v;
        d->actualBorrada = false;
        d->bof = d->eof = false;
        d->fuente = nullptr;
        d->cursorEnActual = false;
        d->filaActual();
        return;
    }
    if (d->materializada) {
        if (v < 0 || v >= d->total())
            lanzar(errMarcadorNoValido, QStringLiteral("Marcador no válido"));
        d->irA(long(v));
        return;
    }
    d->completar();
    const auto it = std::find(d->claves.begin(), d->claves.end(), v);
    if (it == d->claves.end())
        lanzar(errMarcadorNoValido, QStringLiteral("Marcador no válido"));
    d->irA(long(it - d->claves.begin()));
    d->comprobarActual();
}

QByteArray Recordset::LastModified() const
{
    ABIERTO_SIN_POSICION();
    if (d->ultimaModificada.isEmpty())
        sinRegistroActual();
    return d->ultimaModificada;
}

int Recordset::FieldCount() const
{
    ABIERTO_SIN_POSICION();
    return int(d->cols.size());
}

QString Recordset::FieldName(int i) const
{
    ABIERTO_SIN_POSICION();
    if (i < 0 || i >= int(d->cols.size()))
        columnaNoValida(i);
    return d->cols[i].nombre;
}

QStringList Recordset::FieldNames() const
{
    ABIERTO_SIN_POSICION();
    QStringList r;
    for (const auto& c : d->cols)
        r << c.nombre;
    return r;
}

Field Recordset::FieldInfo(const QString& nombre) const
{
    ABIERTO_SIN_POSICION();
    const int i = d->columnaExistente(nombre);
    const auto& c = d->cols[i];
    Field f;
    if (c.campo >= 0)
        f = d->def->Fields[c.campo];
    else {
        f.Type = c.tipo ? c.tipo : dbText;
        f.Size = c.tamano;
    }
    f.Name = c.nombre;
    f.OrdinalPosition = i;
    return f;
}

bool Recordset::hasField(const QString& nombre) const
{
    ABIERTO_SIN_POSICION();
    return d->columna(nombre) >= 0;
}

QVariant Recordset::operator()(const QString& nombre) const
{
    ABIERTO();
    return d->valor(d->columnaExistente(nombre));
}

QVariant Recordset::value(int i) const
{
    ABIERTO();
    return d->valor(i);
}

// Each typed read takes the stored value itself when it is of the kind the
// column holds; any other stored value (a null, text in a number column) is
// converted by the QVariant route, so both routes give the same value.
namespace {
inline bool textoDirecto(sqlite3_value* v, QString& r)
{
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!s)
        return false;
    r = QString::fromUtf8(s, sqlite3_value_bytes(v));
    return true;
}

inline bool enteroDirecto(sqlite3_value* v, int& r)
{
    if (sqlite3_value_type(v) != SQLITE_INTEGER)
        return false;
    const qint64 n = sqlite3_value_int64(v);
    if (n < INT_MIN || n > INT_MAX)
        return false;
    r = int(n);
    return true;
}

// Whatever it holds, a number column reads as SQLite's own conversion to a
// double, and a null as 0, as the QVariant route gives it.
inline bool dobleDirecto(sqlite3_value* v, double& r)
{
    r = sqlite3_value_double(v);
    return true;
}

// Text that is no date reads as no date, as the QVariant route gives it:
// the date and time (fechaDeIso), or the day alone (diaDeIso).
template <typename T, T (*deIso)(const char*, int, bool*)>
bool isoDirecto(sqlite3_value* v, T& r)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    bool ok = false;
    r = deIso(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), &ok);
    return true;
}

// Any stored value is true when it is not zero as an integer, and a null is false.
inline bool siNoDirecto(sqlite3_value* v, bool& r)
{
    r = sqlite3_value_int64(v) != 0;
    return true;
}

// The QVariant route of each typed read.
QString textoDeValor(const QVariant& v) { return v.toString(); }
int enteroDeValor(const QVariant& v) { return v.toInt(); }
double dobleDeValor(const QVariant& v) { return v.toDouble(); }
QDateTime fechaDeValor(const QVariant& v) { return v.toDateTime(); }
QDate diaDeValor(const QVariant& v) { return v.toDateTime().date(); }
bool siNoDeValor(const QVariant& v) { return v.toBool(); }
} // namespace

QString Recordset::texto(int i) const
{
    ABIERTO();
    return d->leerConTipo<QString, textoDirecto, textoDeValor>(i, Conv::Texto);
}

int Recordset::entero(int i) const
{
    ABIERTO();
    return d->leerConTipo<int, enteroDirecto, enteroDeValor>(i, Conv::Entero);
}

double Recordset::doble(int i) const
{
    ABIERTO();
    return d->leerConTipo<double, dobleDirecto, dobleDeValor>(i, Conv::Doble);
}

QDateTime Recordset::fecha(int i) const
{
    ABIERTO();
    return d->leerConTipo<QDateTime, isoDirecto<QDateTime, fechaDeIso>, fechaDeValor>(i, Conv::Fecha);
}

QDate Recordset::dia(int i) const
{
    ABIERTO();
    return d->leerConTipo<QDate, isoDirecto<QDate, diaDeIso>, diaDeValor>(i, Conv::Fecha);
}

bool Recordset::siNo(int i) const
{
    ABIERTO();
    return d->leerConTipo<bool, siNoDirecto, siNoDeValor>(i, Conv::SiNo);
}

bool Recordset::esNulo(int i) const
{
    ABIERTO();
    if (i < 0 || i >= int(d->cols.size()))
        columnaNoValida(i);
    // Only a date column reads as empty while it holds something (text that
    // spells no date): there the value is read as ever.
    const Conv conv = d->cols[size_t(i)].conv;
    if (conv != Conv::Fecha)
        if (sqlite3_value* v = d->valorDirecto(i, conv))
            return sqlite3_value_type(v) == SQLITE_NULL;
    return d->valor(i).isNull();
}

QString Recordset::texto(const QString& nombre) const
{
    ABIERTO();
    return d->leerConTipo<QString, textoDirecto, textoDeValor>(d->columnaExistente(nombre), Conv::Texto);
}

int Recordset::entero(const QString& nombre) const
{
    ABIERTO();
    return d->leerConTipo<int, enteroDirecto, enteroDeValor>(d->columnaExistente(nombre), Conv::Entero);
}

double Recordset::doble(const QString& nombre) const
{
    ABIERTO();
    return d->leerConTipo<double, dobleDirecto, dobleDeValor>(d->columnaExistente(nombre), Conv::Doble);
}

QDateTime Recordset::fecha(const QString& nombre) const
{
    ABIERTO();
    return d->leerConTipo<QDateTime, isoDirecto<QDateTime, fechaDeIso>, fechaDeValor>(d->columnaExistente(nombre), Conv::Fecha);
}

bool Recordset::siNo(const QString& nombre) const
{
    ABIERTO();
    return d->leerConTipo<bool, siNoDirecto, siNoDeValor>(d->columnaExistente(nombre), Conv::SiNo);
}

void Recordset::setValue(const QString& nombre, const QVariant& valor)
{
    ABIERTO_SIN_POSICION();
    d->asignar(nombre, valor);
}

void Recordset::AddNew()
{
    ABIERTO_SIN_POSICION();
    d->empezarEdicion(2);
}

void Recordset::Edit()
{
    ABIERTO();
    d->empezarEdicion(1);
}

void Recordset::Update()
{
    ABIERTO_SIN_POSICION();
    d->actualizar();
}

void Recordset::CancelUpdate()
{
    ABIERTO_SIN_POSICION();
    if (!d->modo)
        lanzar(errActualizacionSinEdit, QStringLiteral("Actualizar o CancelarActualización sin AgregarNuevo o Modificar"));
    d->modo = 0;
}

void Recordset::Delete()
{
    ABIERTO();
    d->borrar();
}

int Recordset::EditMode() const
{
    ABIERTO_SIN_POSICION();
    return d->modo;
}

QString Recordset::Index() const
{
    ABIERTO_SIN_POSICION();
    if (!d->esTabla() || d->indice < 0)
        return QString();
    return d->def->Indexes[d->indice].Name;
}

void Recordset::setIndex(const QString& nombre)
{
    ABIERTO_SIN_POSICION();
    if (!d->esTabla())
        noAdmitida();
    for (int i = 0; i < int(d->def->Indexes.size()); ++i)
        if (d->def->Indexes[i].Name.compare(nombre, Qt::CaseInsensitive) == 0) {
            d->fijarIndice(i);
            return;
        }
    lanzar(errNoEsIndice, QStringLiteral("'%1' no es un índice en esta tabla").arg(nombre));
}

void Recordset::setIndex(int posicion)
{
    ABIERTO_SIN_POSICION();
    if (!d->esTabla())
        noAdmitida();
    if (posicion < 0 || posicion >= int(d->def->Indexes.size()))
        lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: índice %1").arg(posicion));
    d->fijarIndice(posicion);
}

void Recordset::Seek(const QString& comparacion, const QVariantList& claves)
{
    ABIERTO();
    d->seek(comparacion, claves);
}

bool Recordset::NoMatch() const
{
    ABIERTO();
    return d->noMatch;
}

void Recordset::FindFirst(const QString& criterio)
{
    ABIERTO();
    d->buscar(criterio, 0);
}

void Recordset::FindLast(const QString& criterio)
{
    ABIERTO();
    d->buscar(criterio, 1);
}

void Recordset::FindNext(const QString& criterio)
{
    ABIERTO();
    d->buscar(criterio, 2);
}

void Recordset::FindPrevious(const QString& criterio)
{
    ABIERTO();
    d->buscar(criterio, 3);
}

void Recordset::Requery()
{
    ABIERTO();
    d->modo = 0;
    if (d->esTabla()) {
        d->fuente = nullptr;
        d->cursor.liberar();
        d->cursorEnActual = false;
        d->bof = d->eof = true;
        d->moverTablaExtremo(true);
        return;
    }
    d->vivo.liberar();
    d->releer.liberar();
    d->abrirDynaset();
}

#undef ABIERTO

int Database::OpenRecordsets()
{
    return recordsetsAbiertos;
}

} // namespace dao
