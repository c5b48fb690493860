// Upgrade steps that add single columns and small tables to a company
// database: centred descriptions, button look, time clock, QR settings,
// extra bar codes, composite-article options and wider text columns.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {
using namespace esquema;
using namespace pasos;

namespace {

// Adds columns and small tables to a company database, and widens a few text columns. Each public
// function hands EjecutarPaso a step name, a mode and a lambda with the changes, and returns its
// result. The lambdas check for each column or table they add before adding it, so a database that
// already has some of them gets just the rest. Some changes go through field descriptions and
// AnadirColumna, others are written directly as SQL. Where old rows need a starting value,
// AnadirYRellenar writes it right after adding the column.
dao::Field SiNoFalso(const QString& nombre) { return ConDefecto(SiNo(nombre), QStringLiteral("0")); }

// Appends the column when missing and, when it was appended now, gives every
// existing row the value.
void AnadirYRellenar(dao::Database& bd, const QString& tabla, const dao::Field& campo, const QVariant& valor)
{
    // A column default serves rows inserted later, so rows that already exist need this UPDATE. It
    // has no WHERE clause and reaches the whole table, which is why it must run only when the
    // column is new: otherwise each run would overwrite what users have chosen since.
    if (AnadirColumna(bd, tabla, campo))
        bd.Execute(QStringLiteral("UPDATE [") + tabla + QStringLiteral("] SET [") + campo.Name + QStringLiteral("] = ")
                   + dao::Database::Quote(valor));
}

} // namespace

bool comprueba_campos()
{
    return EjecutarPaso({QStringLiteral("comprueba_campos"), ModoPaso::PararConAviso, false, [](dao::Database& bd) {
                      AnadirColumna(bd, QStringLiteral("Familias"), SiNoFalso(QStringLiteral("Descripcion Centrada")));
                      AnadirColumna(bd, QStringLiteral("Clientes"), SiNoFalso(QStringLiteral("Publicidad")));
                      // The default is an expression, not plain text, so an empty text has to be
                      // written as a pair of quote marks.
                      AnadirColumna(bd, QStringLiteral("Puestos"),
                                    ConDefecto(Texto(QStringLiteral("Archivo Imagen Ocupado"), 100, true),
                                               QStringLiteral("\"\"")));
                      AnadirColumna(bd, QStringLiteral("Articulos"), SiNoFalso(QStringLiteral("Descripcion Centrada")));
                  }});
}

bool comprueba_campos3()
{
    return EjecutarPaso({QStringLiteral("comprueba_campos3"), ModoPaso::Parar, true, [](dao::Database& bd) {
                      // Families and articles get the same set of look columns. Each one is
                      // checked separately, so a table that has, say, the underline column but not
                      // the font still receives the font.
                      for (const QString& tabla : {QStringLiteral("Familias"), QStringLiteral("Articulos")}) {
                          AnadirColumna(bd, tabla, SiNoFalso(QStringLiteral("Subrayado")));
                          AnadirColumna(bd, tabla, SiNoFalso(QStringLiteral("Cursiva")));
                          AnadirColumna(bd, tabla, SiNoFalso(QStringLiteral("Negrita")));
                          // The size is given twice, as default for new rows and as value for
                          // existing ones. Both must stay equal, or old and new buttons would look
                          // different.
                          AnadirYRellenar(bd, tabla, ConDefecto(Entero(QStringLiteral("Tamaño")), QStringLiteral("9")), 9);
                          // The default carries its own quote marks because it is an expression.
                          // The value for existing rows does not, since Quote turns it into an SQL
                          // literal inside AnadirYRellenar.
                          AnadirYRellenar(bd, tabla,
                                          ConDefecto(Texto(QStringLiteral("Fuente"), 30, true), QStringLiteral("\"Arial\"")),
                                          QStringLiteral("Arial"));
                          // Zero is also filled in explicitly: without it, existing rows would
                          // hold Null in this number column instead of a colour.
                          AnadirYRellenar(bd, tabla, ConDefecto(Largo(QStringLiteral("Color Texto")), QStringLiteral("0")), 0);
                          // The system colour of button faces.
                          const QString fondo = tabla == QLatin1String("Familias") ? QStringLiteral("Color Fondo 2")
                                                                                   : QStringLiteral("Color Fondo");
                          // The number is -2147483648 + 15: the high bit marks a Windows system
                          // colour and 15 is its index, so it is not an RGB value and must not be
                          // split into red, green and blue. It just fits the signed 32 bits of a
                          // Long column.
                          AnadirYRellenar(bd, tabla, ConDefecto(Largo(fondo), QStringLiteral("-2147483633")),
                                          qint64(-2147483633LL));
                      }
                  },
                  kTextoVerificandoCampos});
}

// The name passed for the check and the name inside the SQL must be the same. If they differed,
// the check would keep missing the table and the CREATE would be tried again on each run.
bool ControlAcceso()
{
    return EjecutarPaso({QStringLiteral("ControlAcceso"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      EjecutarSiFaltaTabla(bd, QStringLiteral("MotivoSalidas"),
                                           QStringLiteral("CREATE TABLE MotivoSalidas ( ID AUTOINCREMENT, "
                                                          "Motivo VarChar(255), "
                                                          "Primary Key(ID))"));
                      // Date and time of an entry are separate columns. Personal is a plain number
                      // with no constraint tying it to another table, so the database itself does
                      // not refuse an unknown one.
                      EjecutarSiFaltaTabla(bd, QStringLiteral("ControlPersonal"),
                                           QStringLiteral("CREATE TABLE ControlPersonal ( ID AUTOINCREMENT, "
                                                          "accion VarChar(20), "
                                                          "Personal Long, "
                                                          "fecha DATE, "
                                                          "Hora time, "
                                                          "Observaciones VarChar(255), "
                                                          "Primary Key(ID))"));
                  }});
}

bool comprueba_contra2()
{
    return EjecutarPaso({QStringLiteral("comprueba_contra2"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      // The statement sets no default and no fill follows, so employees that
                      // already exist have Null here, and code that reads the column must allow
                      // for it.
                      EjecutarSiFaltaColumna(bd, QStringLiteral("Empleados"), QStringLiteral("Contrados"),
                                             QStringLiteral("ALTER TABLE [Empleados] add COLUMN [Contrados]  VarChar(10)"));
                  }});
}

bool qrPerso()
{
    // Each column has its own check, so a database with only one of them gets the other.
    return EjecutarPaso({QStringLiteral("qrPerso"), ModoPaso::Parar, true, [](dao::Database& bd) {
                      const QString t = QStringLiteral("Formatos Impresion Documentos");
                      EjecutarSiFaltaColumna(bd, t, QStringLiteral("urlQr"),
                                             QStringLiteral("ALTER TABLE [Formatos Impresion Documentos] ADD COLUMN [urlQr] yesno"));
                      EjecutarSiFaltaColumna(bd, t, QStringLiteral("urlQrCorte"),
                                             QStringLiteral("ALTER TABLE [Formatos Impresion Documentos] ADD COLUMN [urlQrCorte] Integer"));
                  }});
}

bool qrPerso2()
{
    // Both columns are Single and can hold fractions, unlike the whole number of urlQrCorte.
    // Nothing here needs the columns of qrPerso, so the two steps do not depend on each other's
    // order.
    return EjecutarPaso({QStringLiteral("qrPerso2"), ModoPaso::Parar, true, [](dao::Database& bd) {
                      const QString t = QStringLiteral("Formatos Impresion Documentos");
                      EjecutarSiFaltaColumna(bd, t, QStringLiteral("urlQrSize"),
                                             QStringLiteral("ALTER TABLE [Formatos Impresion Documentos] ADD COLUMN [urlQrSize] Single"));
                      EjecutarSiFaltaColumna(bd, t, QStringLiteral("urlQrmargen"),
                                             QStringLiteral("ALTER TABLE [Formatos Impresion Documentos] ADD COLUMN [urlQrmargen] Single"));
                  }});
}

bool codigosBarras()
{
    return EjecutarPaso({QStringLiteral("codigosBarras"), ModoPaso::Parar, true, [](dao::Database& bd) {
                      EjecutarSiFaltaTabla(
                          bd, QStringLiteral("Articulos por Codigos de Barras"),
                          QStringLiteral("Create TABLE [Articulos por Codigos de Barras] (Articulo varchar(13), [Linea] long, "
                                         "[Codigo Barras] varchar(13), [Descripcion] varchar(40), [Notas] varchar(40), "
                                         "CONSTRAINT ART_CBA PRIMARY KEY (Articulo,Linea))"));
                  }});
}

bool comprueba_compuestoNue()
{
    return EjecutarPaso({QStringLiteral("comprueba_compuestoNue"), ModoPaso::Parar, true, [](dao::Database& bd) {
                      // Pairs of table and yes/no column. Another column of this type needs just
                      // one more row here.
                      const struct { const char* tabla; const char* columna; } columnas[] = {
                          {"Cabecera Tickets de Venta", "Emitida"},
                          {"Articulos", "Detalle Componentes"},
                          {"Articulos", "PrecioPorArticulo"},
                          {"Articulos", "ActualizarPrecioPorArticulo"},
                      };
                      for (const auto& c : columnas) {
                          const QString tabla = QString::fromUtf8(c.tabla);
                          const QString columna = QString::fromUtf8(c.columna);
                          // The second row, for instance, gives "ALTER TABLE [Articulos] ADD
                          // COLUMN [Detalle Componentes] yesno". The brackets are required because
                          // of the blanks in the names.
                          EjecutarSiFaltaColumna(bd, tabla, columna,
                                                 QStringLiteral("ALTER TABLE [") + tabla + QStringLiteral("] ADD COLUMN [")
                                                     + columna + QStringLiteral("] yesno"));
                      }
                  }});
}

bool comprueba_alias()
{
    return EjecutarPaso({QStringLiteral("comprueba_alias"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      // The width of 250 stays below 255, the most an Access text column can take.
                      CambiarAnchoColumna(bd, QStringLiteral("Anotaciones"), QStringLiteral("Descripcion"), 250);
                  }});
}

bool comprueba_AmpliaRef()
{
    return EjecutarPaso({QStringLiteral("comprueba_AmpliaRef"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      // The article table and the document lines get the same width of 25, so a
                      // text that fits in one also fits in the others.
                      CambiarAnchoColumna(bd, QStringLiteral("Articulos"), QStringLiteral("Referencia"), 25);
                      // Each entry is the part of the table name after "Lineas ", so "Notas de
                      // Venta" stands for "Lineas Notas de Venta". The line table of a new
                      // document type has to be added here to get the same width.
                      for (const char* clase : {"Albaranes de Compra", "Albaranes de Venta", "Facturas de Compra",
                                                "Facturas de Venta", "Facturas ProForma",
                                                "Facturas Rectificativas de Compra", "Facturas Rectificativas de Venta",
                                                "Notas de Compra", "Notas de Venta", "Pedidos a Proveedores",
                                                "Pedidos de Clientes", "Presupuestos de Venta", "Tickets de Venta"})
                          CambiarAnchoColumna(bd, QStringLiteral("Lineas ") + QString::fromUtf8(clase),
                                              QStringLiteral("Articulo"), 25);
                  }});
}

} // namespace brv
