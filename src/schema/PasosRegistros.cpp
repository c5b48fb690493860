// Upgrade steps of the anti-fraud records: document snapshots, the
// ticket-operation log, the legal invoice series and the user-event log.

#include "core/Reloj.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {
using namespace esquema;
using namespace pasos;

// Brings a company database up to the tables, columns and index that document snapshots, ticket
// operations, invoice series and user events are stored in. Each function hands EjecutarPaso a
// step name and a lambda that does the work on the open database, and returns its result. The
// lambdas add only what they find absent, testing each object on its own, so a half-upgraded
// database gets just the rest. The functions do not call one another; only inside comprueba_LAF1
// does the order of the work matter, because its index needs the columns added just before it.
bool crearHistoricoLey()
{
    // The step goes by a name that differs from the function's, so a search for one does not find
    // the other.
    return EjecutarPaso({QStringLiteral("HistoricoDocumentos"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      // The key is the row's own counter, not the document's number, so one
                      // document can have several snapshots, with TipoDocumento and Numero
                      // repeated from row to row.
                      EjecutarSiFaltaTabla(
                          bd, QStringLiteral("Historico_Cabecera"),
                          QStringLiteral("CREATE TABLE Historico_Cabecera ( ID AUTOINCREMENT, TipoDocumento VarChar(50), "
                                         "Usuario VarChar(40), accion VarChar(20), FechaMod date, TotalDocumento double, "
                                         "Numero Long, fecha date, ClienteProveedor Long, SuDocumento VarChar(25), "
                                         "Observaciones Memo, Representante Long, comision Single, "
                                         "AplicarComision VarChar(15), FormaDePago Long, FechaCaducidad date, "
                                         "RealizadoPor VarChar(40), Facturado yesno, Documento VarChar(40), "
                                         "RazonSocial VarChar(80), Domicilio VarChar(40), CodigoPostal Long, "
                                         "Poblacion VarChar(40), Provincia VarChar(25), Pais VarChar(25), "
                                         "Telefono VarChar(17), Notas VarChar(40), Transportista VarChar(40), "
                                         "TipoPortes VarChar(1), DescuentoPP Single, Gastos Single, Portes Single, "
                                         "Moneda integer, Primary Key(ID))"));
                      // ID is a plain Long here, with no key and no declared relation to the
                      // header table: many lines can share one ID, and the database itself does
                      // not stop a line whose header is absent.
                      EjecutarSiFaltaTabla(
                          bd, QStringLiteral("Historico_Lineas"),
                          QStringLiteral("CREATE TABLE Historico_Lineas ( ID Long, Numero Long, Linea Long, "
                                         "Descripcion VarChar(250), Articulo VarChar(40), Coste Single, "
                                         "Talla VarChar(15), Color VarChar(15), Cantidad Single, Precio Single, "
                                         "Descuento Single, IVA Single, RE Single)"));
                  }});
}

bool crearBaseHistoricoLog()
{
    return EjecutarPaso({QStringLiteral("historicoLogDb"), ModoPaso::RegistrarIgual, true, [](dao::Database& bd) {
                      // Gives a numeric field a default of zero. Ticket is built without it below,
                      // so a row written without a ticket does not get a 0 from the table's
                      // definition.
                      auto cero = [](dao::Field f) { return ConDefecto(std::move(f), QStringLiteral("0")); };
                      CrearTablaSiFalta(
                          bd, Tabla(QStringLiteral("Logusuarios"),
                                    {Contador(QStringLiteral("Id")), Fecha(QStringLiteral("fecha")),
                                     Fecha(QStringLiteral("Hora")), cero(Largo(QStringLiteral("Operacion"))),
                                     cero(Largo(QStringLiteral("Camarero"))), Largo(QStringLiteral("Ticket")),
                                     Texto(QStringLiteral("Referencia"), 25, false),
                                     Texto(QStringLiteral("Descripcion"), 250, false),
                                     cero(Doble(QStringLiteral("Cantidad"))), cero(Doble(QStringLiteral("pvp"))),
                                     cero(Doble(QStringLiteral("Modificado"))), cero(Doble(QStringLiteral("Total")))},
                                    {Clave(QStringLiteral("Id"), {QStringLiteral("Id")})}));
                  }});
}

// The work runs in a fixed order: columns, unique indexes, series table, default series. The check
// on existing series can return from the lambda early, so work that must happen for every company
// belongs before it.
bool comprueba_LAF1()
{
    return EjecutarPaso({QStringLiteral("comprueba_LAF1"), ModoPaso::Parar, true, [](dao::Database& bd) {
                      // One row for each column to add, its type pasted as it stands into the
                      // ALTER TABLE. SerieE and NumeroE must exist in both tables before the index
                      // over them is created further down.
                      const struct { const char* tabla; const char* columna; const char* tipo; } columnas[] = {
                          {"Cabecera Tickets de Venta", "SerieE", "varchar(6)"},
                          {"Cabecera Tickets de Venta", "NumeroE", "long"},
                          {"Cabecera Facturas de Venta", "SerieE", "varchar(6)"},
                          {"Cabecera Facturas de Venta", "NumeroE", "long"},
                          {"Cabecera Facturas de Venta", "Emitida", "yesno"},
                      };
                      for (const auto& c : columnas) {
                          const QString tabla = QString::fromUtf8(c.tabla);
                          const QString columna = QString::fromUtf8(c.columna);
                          // Each column is tested by itself, so a table that already has SerieE
                          // but not NumeroE gets only the second.
                          EjecutarSiFaltaColumna(bd, tabla, columna,
                                                 QStringLiteral("ALTER TABLE [") + tabla + QStringLiteral("] ADD COLUMN [")
                                                     + columna + QStringLiteral("] ") + QString::fromUtf8(c.tipo));
                      }
                      // The unique index over series and number guards the legal numbering.
                      // A database that already holds a repeated number keeps it readable
                      // without the index; new numbers are still taken in one transaction.
                      for (const char* t : {"Cabecera Tickets de Venta", "Cabecera Facturas de Venta"}) {
                          const QString tabla = QString::fromUtf8(t);
                          bool hay = false;
                          // The definition is read after the columns were added. Only the name is
                          // compared, without regard to case: an index of this name counts as
                          // present whatever its columns, unlike in AnadirIndicesEsquema, which
                          // also compares the fields.
                          for (const dao::Index& i : bd.TableDefinition(tabla).Indexes)
                              hay = hay || i.Name.compare(IndiceSerieNumeroEmision(), Qt::CaseInsensitive) == 0;
                          if (hay)
                              continue;
                          try {
                              bd.Execute(QStringLiteral("CREATE UNIQUE INDEX [") + IndiceSerieNumeroEmision()
                                         + QStringLiteral("] ON [") + tabla + QStringLiteral("] ([SerieE], [NumeroE])"));
                          } catch (const dao::ErrorDao& e) {
                              // Only the repeated-key error is absorbed, and the loop goes on to
                              // the next table. Any other error leaves the lambda, so the series
                              // table and its rows are not reached.
                              if (e.numero() != dao::errClaveDuplicada)
                                  throw;
                          }
                      }
                      // True means the table was made just now and is empty, so the look for
                      // existing rows is skipped. SerieE is the primary key, so a series code can
                      // be stored only once.
                      const bool creada = EjecutarSiFaltaTabla(
                          bd, QStringLiteral("SeriesFacturacion"),
                          QStringLiteral("Create TABLE SeriesFacturacion (SerieE varchar(6), [Descripcion] varchar(50), "
                                         "[Documento] varchar(20), [Predeterminada] yesno, "
                                         "CONSTRAINT SerieEmision PRIMARY KEY (SerieE))"));
                      // A table that exists but holds no series (made by the base schema, or
                      // by a run of this step that stopped before its rows) gets them too.
                      if (!creada) {
                          // One row is enough to tell whether the table is empty, and the
                          // recordset is closed before the inserts write to the same table.
                          dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TOP 1 [SerieE] FROM [SeriesFacturacion]"));
                          const bool vacia = rs.Eof();
                          rs.Close();
                          // Any stored series ends the step here, even one of another year, so a
                          // company that has its own series does not receive the two defaults.
                          if (!vacia)
                              return;
                      }
                      // The two default series of the current year; the descriptions are stored as spelt here.
                      const QDate hoy = Hoy();
                      // Both year forms come from the same date. In 2025 they are "25" and "2025",
                      // giving the codes "FS25" and "F25", which fit the six characters of SerieE.
                      const QString aa = hoy.toString(QStringLiteral("yy"));
                      const QString aaaa = hoy.toString(QStringLiteral("yyyy"));
                      const QStringList filas[] = {
                          {QStringLiteral("FS") + aa, QStringLiteral("Facutra Simplificada año ") + aaaa,
                           QStringLiteral("Tickets de Venta")},
                          {QStringLiteral("F") + aa, QStringLiteral("Facutra año ") + aaaa,
                           QStringLiteral("Facturas de Venta")},
                      };
                      // Both rows are stored with Predeterminada True, one for each Documento
                      // value. The texts are joined into the SQL, so they go through Quote first.
                      for (const QStringList& f : filas)
                          bd.Execute(QStringLiteral("INSERT INTO SeriesFacturacion (SerieE, [Descripcion], [Documento], "
                                                    "[Predeterminada]) VALUES (")
                                     + dao::Database::Quote(f[0]) + QStringLiteral(",") + dao::Database::Quote(f[1])
                                     + QStringLiteral(",") + dao::Database::Quote(f[2]) + QStringLiteral(", True)"));
                  }});
}

bool compruLogUser()
{
    return EjecutarPaso({QStringLiteral("compruLogUser"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      // The counter is the only key, so the same user, event and date can appear
                      // in any number of rows. Observaciones is a Memo, so it is not held to a
                      // declared length as the other texts are.
                      EjecutarSiFaltaTabla(bd, QStringLiteral("LogControlModificaciones"),
                                           QStringLiteral("CREATE TABLE LogControlModificaciones ( ID AUTOINCREMENT, "
                                                          "Usuario VarChar(40), "
                                                          "Fecha date, "
                                                          "Evento VarChar(50), "
                                                          "accion VarChar(20), "
                                                          "Observaciones Memo, Primary Key(ID))"));
                  }});
}

} // namespace brv
