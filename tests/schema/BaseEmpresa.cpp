/*
 * Builds a company database in a temporary folder for each upgrade test and reads back what the
 * upgrade left in it. Setup creates the file with the upgrade's own tables and announces its path
 * in a global, which the upgrade steps use to find the company. A test then adds the old tables it
 * needs, runs steps and compares. The readers go through the same open connection, so a test that
 * closes it must reopen it before using them.
 */
#include "BaseEmpresa.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "schema/Esquema.h"

#include <QFile>

namespace pruebas {
using namespace brv::esquema;

namespace {

// The bank account is kept in four parts of 4, 4, 2 and 10 characters, with no IBAN column: the
// upgrade has to add it and work its prefix out from these parts.
dao::TableDef conBanco(const QString& nombre, const QString& clave)
{
    return Tabla(nombre,
                 {Largo(clave), Texto("Nombre", 40), Texto("Entidad", 4), Texto("Sucursal", 4), Texto("DC", 2),
                  Texto("Cuenta", 10)},
                 {Clave("PK " + nombre, {clave})});
}

} // namespace

void BaseEmpresa::SetUp()
{
    ConDialogos::SetUp();
    // Removes the log of earlier tests, so that a test searching it finds only its own messages.
    QFile::remove(brv::RutaEnDatos("LOG"));
    fichero_ = carpeta_.ruta("01.MDB");
    bd_ = dao::Database::CreateDatabase(fichero_);
    brv::esquema::CrearTablas(bd_, TablasActualizacion());
    // Set once the tables exist. While this path is empty the upgrade steps do nothing.
    brv::FicheroEmpresa = fichero_;
}

void BaseEmpresa::TearDown()
{
    brv::FicheroEmpresa.clear();
    // A test may have closed the database itself, for instance to examine a query plan.
    if (bd_.isOpen())
        bd_.Close();
    ConDialogos::TearDown();
}

void BaseEmpresa::crear(const dao::TableDef& t) { bd_.AppendTableDef(t); }
void BaseEmpresa::ejecutar(const QString& sql) { bd_.Execute(sql); }

// The text columns have their old, narrow widths, such as 13 for an article reference that the
// upgrade takes to 25. Widening one of them here would leave a step with nothing to prove.
void BaseEmpresa::crearEmpresaAntigua()
{
    crear(Tabla("Datos Empresa", {Texto("Nombre", 40)}));
    crear(Tabla("Familias", {Largo("Codigo"), Texto("Descripcion", 40), Largo("Color Fondo")},
                {Clave("FAM_COD", {"Codigo"})}));
    crear(Tabla("Articulos", {Texto("Referencia", 13), Texto("Descripcion", 40), Largo("Familia")},
                {Clave("ART_REF", {"Referencia"})}));
    crear(conBanco("Clientes", "Codigo"));
    crear(conBanco("Proveedores", "Codigo"));
    crear(conBanco("Representantes", "Codigo"));
    crear(conBanco("Empleados", "Codigo"));
    for (const char* t : {"Recibos de Clientes", "Cobros de Notas de Venta", "Pagos a Empleados",
                          "Pagos a Proveedores", "Pagos a Representantes", "Pagos de Notas de Compra"})
        crear(conBanco(t, "Numero"));
    crear(Tabla("Ingresos", {Largo("Numero"), Simple("Importe")}, {Clave("ING_NUM", {"Numero"})}));
    crear(Tabla("Gastos", {Largo("Numero"), Simple("Importe")}, {Clave("GAS_NUM", {"Numero"})}));
    crear(Tabla("Puestos", {Largo("Codigo"), Texto("Nombre", 40)}, {Clave("PUE_COD", {"Codigo"})}));
    crear(Tabla("Cabecera Tickets de Venta", {Largo("Numero"), Fecha("Fecha")}, {Clave("CTV_NUM", {"Numero"})}));
    crear(Tabla("Lineas Tickets de Venta", {Largo("Numero"), Largo("Linea"), Texto("Articulo", 13)},
                {Clave("LTV_NUM", {"Numero", "Linea"})}));
    crear(Tabla("Cabecera Facturas de Venta", {Largo("Numero"), Fecha("Fecha"), Texto("Notas", 40)},
                {Clave("CFV_NUM", {"Numero"})}));
    crear(Tabla("Lineas Facturas de Venta", {Largo("Numero"), Largo("Linea"), Texto("Articulo", 13)},
                {Clave("LFV_NUM", {"Numero", "Linea"})}));
    crear(Tabla("Cabecera Notas de Venta", {Largo("Numero"), Fecha("Fecha"), Texto("Notas", 40)},
                {Clave("CNV_NUM", {"Numero"})}));
    crear(Tabla("Formatos Impresion Documentos", {Largo("Codigo"), Texto("Nombre", 40), Texto("Fichero", 50)},
                {Clave("FID_COD", {"Codigo"})}));
    crear(Tabla("Campos Impresion Documentos",
                {Contador("Id"), Largo("Formato"), Texto("Seccion", 10), Texto("Campo", 40), Texto("Texto", 50, false),
                 Largo("Posicion X")},
                {Clave("CID_ID", {"Id"})}));
    crear(Tabla("Anotaciones", {Largo("Codigo"), Largo("Linea"), Texto("Descripcion", 50)},
                {Clave("ANO_COD", {"Codigo", "Linea"})}));
}

QStringList BaseEmpresa::registrados()
{
    QStringList r;
    dao::Recordset rs = bd_.OpenRecordset("SELECT [Numero Actualizacion] FROM actualizaciones");
    for (; !rs.Eof(); rs.MoveNext())
        r << rs("Numero Actualizacion").toString();
    rs.Close();
    // Sorted so that a comparison does not depend on the order in which the steps were recorded.
    r.sort();
    return r;
}

dao::TableDef BaseEmpresa::tabla(const QString& nombre) { return bd_.TableDefinition(nombre); }
bool BaseEmpresa::hayTabla(const QString& nombre) { return bd_.existeTabla(nombre); }

const dao::Field BaseEmpresa::campo(const QString& t, const QString& c)
{
    const dao::TableDef def = tabla(t);
    const dao::Field* f = def.campo(c);
    // A missing column marks the test as failed but does not stop it, so the caller receives an
    // empty field instead of a null pointer.
    EXPECT_TRUE(f) << (t + "." + c).toStdString();
    return f ? *f : dao::Field{};
}

bool BaseEmpresa::hayCampo(const QString& t, const QString& c)
{
    // The table is asked for first, so the definition of an absent one is not read.
    return hayTabla(t) && tabla(t).campo(c) != nullptr;
}

QVariantList BaseEmpresa::columna(const QString& t, const QString& c, const QString& orden)
{
    QVariantList r;
    // The order goes between brackets as it comes, which lets a caller sort by two columns by
    // passing "A], [B".
    dao::Recordset rs = bd_.OpenRecordset("SELECT [" + c + "] FROM [" + t + "] ORDER BY [" + orden + "]");
    for (; !rs.Eof(); rs.MoveNext())
        r << rs(c);
    rs.Close();
    return r;
}

// Two equal texts mean that a second run changed nothing. It covers the definitions, indexes and
// rows, including the record of steps; a null and an empty text look the same in it.
QString BaseEmpresa::foto()
{
    QString s;
    for (const dao::TableDef& t : bd_.TableDefs()) {
        s += "\n[" + t.Name + "]";
        for (const dao::Field& f : t.Fields)
            s += QString(" %1:%2:%3:%4").arg(f.Name).arg(f.Type).arg(f.Size).arg(f.DefaultValue);
        for (const dao::Index& i : t.Indexes)
            s += " idx " + i.Name + "(" + i.Fields.join(",") + ")";
        dao::Recordset rs = bd_.OpenRecordset("SELECT * FROM [" + t.Name + "]");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            for (int i = 0; i < rs.FieldCount(); ++i)
                fila << rs.value(i).toString();
            s += "\n  " + fila.join("|");
        }
        rs.Close();
    }
    return s;
}

} // namespace pruebas
