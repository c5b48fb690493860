/*
 * Builds throwaway company and user databases for tests and reads them back as text. An
 * EmpresaPrueba points the data folder variable at its own temporary folder, creates the company
 * file there and opens it as the program's global connection, which its helpers then reach through
 * bd(). Because that connection, the file name and the variable are global, two such objects
 * should not live at once. The users database is separate: baseUsuarios() has to create it before
 * usuario() can add anyone.
 */
#include "apoyo/EmpresaPrueba.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "platform/dao/Interno.h"
#include "schema/Esquema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace pruebas {

// The connection is closed again at once, so a caller that wants to work on the file opens it
// afresh, with the same `clave` if one was given.
void CrearBaseDatos(const QString& fichero, const std::vector<dao::TableDef>& tablas, const QString& clave)
{
    dao::Database bd = dao::Database::CreateDatabase(fichero, clave);
    brv::esquema::CrearTablas(bd, tablas);
    bd.Close();
}

// Names go in brackets because many columns contain spaces, and values are bound as parameters, so
// quotes in them need no escaping. One pass over the map fills the three lists, which keeps them
// aligned: {Codigo: 1, Nombre: "x"} on table T gives INSERT INTO [T] ([Codigo],[Nombre]) VALUES
// (?,?) with 1 and "x".
void Insertar(dao::Database& bd, const QString& tabla, const QVariantMap& valores)
{
    QStringList columnas;
    QStringList marcas;
    QVariantList parametros;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        columnas << QLatin1Char('[') + it.key() + QLatin1Char(']');
        marcas << QStringLiteral("?");
        parametros << it.value();
    }
    bd.Execute(QStringLiteral("INSERT INTO [") + tabla + QStringLiteral("] (") + columnas.join(QLatin1Char(','))
                   + QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
               parametros);
}

void EjecutarSqlCrudo(const QString& fichero, const QString& sql)
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error instead of a new empty database. ASSERT
    // leaves only this function; the calling test goes on, marked as failed.
    ASSERT_EQ(sqlite3_open_v2(fichero.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Another connection may hold a lock on the file; SQLite then retries for up to five seconds
    // before it reports busy.
    sqlite3_busy_timeout(db, 5000);
    // The layer's text order, which the tables' columns name.
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 // SQLite passes lengths in bytes and does not promise terminated
                                 // texts, so both lengths go along.
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // `error` stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

void RenombrarTabla(const QString& fichero, const QString& antes, const QString& despues)
{
    EjecutarSqlCrudo(fichero, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(antes, despues));
}

void RenombrarTabla(dao::Database& bd, const QString& fichero, const QString& antes, const QString& despues)
{
    RenombrarTabla(fichero, antes, despues);
    // The transaction is empty: beginning it is what makes `bd` drop its open reads, and the
    // rollback ends it with nothing written.
    bd.BeginTrans();
    bd.Rollback();
}

void FijarEurosYPesetas()
{
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesTotalDocumento = 2;
    // The two lists run in parallel: index 1 pairs 4 % with 0.5 %, index 3 pairs 21 % with 5.2 %.
    // The first and last places stay at zero.
    brv::TiposIVA = {0, 4, 10, 21, 0};
    brv::TiposRecargo = {0, 0.5, 1.4, 5.2, 0};
}

// The variable has to be set before the file is created, since a bare name such as "01.MDB" is
// resolved against the data folder. Its earlier value is kept for the destructor.
EmpresaPrueba::EmpresaPrueba(const QString& fichero)
{
    datosAnterior_ = qgetenv("BRINVALOTO_DATA");
    qputenv("BRINVALOTO_DATA", dir_.path().toUtf8());
    CrearBaseDatos(fichero, brv::esquema::TablasEmpresa());
    brv::FicheroEmpresa = fichero;
    brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(fichero);
}

// This body runs before the member `dir_` is destroyed, so the database is closed by the time its
// folder is deleted. The test may have closed the connection already, hence the check.
EmpresaPrueba::~EmpresaPrueba()
{
    if (brv::BaseDatosEmpresaAbierta.isOpen())
        brv::BaseDatosEmpresaAbierta.Close();
    brv::BaseDatosEmpresaAbierta = dao::Database();
    brv::FicheroEmpresa.clear();
    qputenv("BRINVALOTO_DATA", datosAnterior_);
}

// Code under test may close the shared connection; the next call reopens whatever file
// FicheroEmpresa names at that moment. Helpers that go through here therefore work after such a
// close.
dao::Database& EmpresaPrueba::bd()
{
    if (!brv::BaseDatosEmpresaAbierta.isOpen())
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    return brv::BaseDatosEmpresaAbierta;
}

void EmpresaPrueba::datosEmpresa(const QVariantMap& cambios)
{
    QVariantMap fila = {
        {QStringLiteral("Codigo"), 1},
        {QStringLiteral("Nombre"), QStringLiteral("Salon Centro")},
        {QStringLiteral("Razon Social"), QStringLiteral("Peluquería Centro S.L.")},
        {QStringLiteral("Año"), 2024},
        {QStringLiteral("Domicilio"), QStringLiteral("Calle Mayor 1")},
        {QStringLiteral("Provincia"), QStringLiteral("Bizkaia")},
        {QStringLiteral("Telefono 1"), QStringLiteral("944000000")},
        {QStringLiteral("NIF"), QStringLiteral("B12345678")},
        {QStringLiteral("E-Mail"), QStringLiteral("salon@example.com")},
        {QStringLiteral("Registro Mercantil"), QStringLiteral("Tomo 1, folio 2")},
        {QStringLiteral("Decimales Pesetas"), 0},
        {QStringLiteral("Decimales Euros"), 2},
        {QStringLiteral("Decimales Cantidades"), 2},
        {QStringLiteral("Decimales Descuento"), 2},
        {QStringLiteral("Moneda Principal"), 2},
        {QStringLiteral("Dual"), false},
        {QStringLiteral("Avisar Riesgo"), true},
        {QStringLiteral("Actualizar PVP"), false},
        {QStringLiteral("Contraseña"), QString()},
        {QStringLiteral("Carpeta Imagenes"), QStringLiteral("IMAGENES")},
        {QStringLiteral("Cliente Tickets"), 1},
        {QStringLiteral("Cliente Tarjeta"), 2},
        {QStringLiteral("Caja Recibos"), 1},
        {QStringLiteral("Caja Pagos"), 3},
        {QStringLiteral("Estado"), QStringLiteral("Pagado")},
        {QStringLiteral("Importe minimo Fac Simpl"), 400},
        {QStringLiteral("Importe minimo Fac"), 3000},
    };
    // An override replaces the default of the same name, and a name not listed above is added as a
    // further column: {"Dual", true} changes one value and leaves the rest as they are.
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
        fila[it.key()] = it.value();
    insertar(QStringLiteral("Datos Empresa"), fila);
}

// Codes are numbered from 1 in the order given: {{21, 5.2}, {10, 1.4}} writes code 1 with 21 and
// 5.2, and code 2 with 10 and 1.4.
void EmpresaPrueba::tiposImpuestos(const std::vector<std::pair<double, double>>& filas)
{
    int codigo = 1;
    for (const auto& [iva, recargo] : filas)
        insertar(QStringLiteral("Tipos de Impuestos"), {{QStringLiteral("Codigo"), codigo++},
                                                        {QStringLiteral("Nombre"), QStringLiteral("Tipo")},
                                                        {QStringLiteral("IVA"), iva},
                                                        {QStringLiteral("Recargo"), recargo}});
}

void EmpresaPrueba::baseUsuarios(const QString& clave)
{
    // Kept globally because usuario() builds its connection string from it.
    brv::ClaveBaseUsuarios = clave;
    CrearBaseDatos(QStringLiteral("USUARIOS.MDB"), brv::esquema::TablasUsuarios(), clave);
}

// `columnas` must name at least one column, as the first one is also the sort key. Rows that tie
// on it have no set order among themselves, so a unique column is the better choice there.
QStringList EmpresaPrueba::filas(const QString& tabla, const QStringList& columnas)
{
    QStringList nombres;
    for (const QString& c : columnas)
        nombres << QLatin1Char('[') + c + QLatin1Char(']');
    dao::Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT ") + nombres.join(QStringLiteral(", "))
                                           + QStringLiteral(" FROM [") + tabla + QStringLiteral("] ORDER BY ")
                                           + nombres.first());
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList v;
        for (int i = 0; i < columnas.size(); ++i)
            v << brv::FormatearValor(rs.value(i));
        r << v.join(QLatin1Char('|'));
    }
    rs.Close();
    return r;
}

// With rights {A, B} and `faltan` {A}, "ana" holds A and B while "sinA" holds only B. That lets a
// test check that a single missing right is enough to refuse something.
void EmpresaPrueba::usuariosConDerechos(const QStringList& derechos, const QStringList& faltan)
{
    baseUsuarios();
    usuario(QStringLiteral("ana"), QString(), derechos);
    for (const QString& falta : faltan) {
        QStringList menos = derechos;
        menos.removeAll(falta);
        usuario(QStringLiteral("sin") + falta, QString(), menos);
    }
}

void EmpresaPrueba::usuario(const QString& nombre, const QString& contrasenaAlmacenada, const QStringList& derechos)
{
    dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), false, false,
                                                   QStringLiteral(";PWD=") + brv::ClaveBaseUsuarios);
    QVariantMap fila = {{QStringLiteral("Usuario"), nombre},
                        {QStringLiteral("Contraseña"), contrasenaAlmacenada},
                        {QStringLiteral("Nombre"), nombre}};
    // Every known permission column gets an explicit true or false. A right in `derechos` that is
    // not among the known codes is ignored without any error.
    for (const QString& codigo : brv::esquema::CodigosPermiso())
        fila[codigo] = derechos.contains(codigo);
    Insertar(bd, QStringLiteral("Usuarios"), fila);
    bd.Close();
}

void ConEmpresa::SetUp()
{
    ConDialogos::SetUp();
    empresa = std::make_unique<EmpresaPrueba>();
}

void ConEmpresa::TearDown()
{
    // Undone in the reverse order of SetUp: the company is closed and its folder removed before
    // the dialogs are checked for unused answers.
    empresa.reset();
    ConDialogos::TearDown();
}

// Sorting makes the result independent of the order in which tables and rows are read, so two
// dumps can be compared directly. Null and empty text both come out as an empty field, so a change
// from one to the other does not show.
QStringList EmpresaPrueba::volcado()
{
    QStringList r;
    for (const dao::TableDef& t : bd().TableDefs()) {
        dao::Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(t.Name), {}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList valores;
            for (int i = 0; i < rs.FieldCount(); ++i)
                valores << rs.value(i).toString();
            r << t.Name + QStringLiteral(": ") + valores.join(QLatin1Char('|'));
        }
        rs.Close();
    }
    r.sort();
    return r;
}

} // namespace pruebas
