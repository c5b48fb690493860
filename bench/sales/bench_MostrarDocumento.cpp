// Guards: showing a 500-line delivery note in the sales document window
// (its header with the three names beside the codes, its lines into the
// line grid, the tax breakdown and totals worked out by the totals engine,
// the window painted), and a 500-line purchase delivery note in the
// purchase document window (its supplier's and payment method's names and
// the supplier's pricing terms read again), takes at most twice as long as
// filling a bare QTableView of the same size with the same rows read by raw
// SQL on the sqlite3 C API, in the same iteration ("proporcion" counter).
// Each iteration shows the other of two such notes, so every field changes.
// Both sides must count the same lines and the same gross sum.

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "platform/dao/Interno.h"
#include "purchases/ventanas/frmDocCompras.h"
#include "sales/ventanas/frmDocVentas.h"
#include "schema/Esquema.h"
#include "ui/ModeloDocumento.h"

#include "CrudoSqlite.h"
#include "Proporcion.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <sqlite3.h>
#include "Principal.h"

namespace {

constexpr int kLineas = 500;
constexpr qint32 kNumeros[] = {2400001, 2400002};

// Every message box answers at once (none is expected).
class SinDialogos : public brv::ProveedorDialogos {
public:
    brv::RespuestaDialogo mostrar(const brv::PeticionDialogo&) override { return {}; }
};

struct Empresa {
    QTemporaryDir carpeta;
    QString fichero;
    sqlite3* crudo = nullptr;
    Empresa()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (1,'Peluquería Ana S.L.')"));
            bd.Execute(QStringLiteral("INSERT INTO [Representantes] ([Codigo],[Nombre]) VALUES (3,'Luis Ortega')"));
            bd.Execute(QStringLiteral("INSERT INTO [Formas de Pago] ([Codigo],[Nombre]) VALUES (2,'Contado')"));
            bd.Execute(QStringLiteral("INSERT INTO [Proveedores] ([Codigo],[Razon Social],[Tabla Descuento],[Impuestos]) "
                                      "VALUES (7,'Cosméticos Norte S.L.',3,'R')"));
            const double tipos[][2] = {{21, 5.2}, {10, 1.4}, {4, 0.5}};
            for (const qint32 numero : kNumeros) {
                const int k = numero % 2;
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Albaranes de Venta] ([Numero],[Fecha],[Cliente],"
                                          "[Representante],[Forma de Pago],[Descuento PP],[Gastos],[Portes],[Moneda],"
                                          "[Domicilio],[Tipo Portes]) VALUES (?,?,?,?,?,?,?,?,2,?,?)"),
                           {numero, k ? QStringLiteral("2024-03-05 00:00:00") : QStringLiteral("2024-04-11 00:00:00"),
                            k ? 1 : 9, k ? 3 : 0, k ? 2 : 0, k ? 2 : 0, k ? 3.5 : 0, k ? 6 : 1.5,
                            QStringLiteral("Calle %1").arg(numero), k ? QStringLiteral("D") : QStringLiteral("P")});
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Albaranes de Compra] ([Numero],[Fecha],[Proveedor],"
                                          "[Forma de Pago],[Descuento PP],[Gastos],[Portes],[Moneda],[Su Albaran],"
                                          "[Tipo Portes]) VALUES (?,?,?,?,?,?,?,2,?,?)"),
                           {numero, k ? QStringLiteral("2024-03-05 00:00:00") : QStringLiteral("2024-04-11 00:00:00"),
                            k ? 7 : 9, k ? 2 : 0, k ? 2 : 0, k ? 3.5 : 0, k ? 6 : 1.5,
                            QStringLiteral("A-%1").arg(numero), k ? QStringLiteral("D") : QStringLiteral("P")});
                for (const char* lineas : {"Lineas Albaranes de Venta", "Lineas Albaranes de Compra"})
                    for (int i = 1; i <= kLineas; ++i)
                        bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero],[Linea],[Articulo],"
                                                  "[Descripcion],[Cantidad],[Precio],[Descuento],[IVA],[RE]) "
                                                  "VALUES (?,?,?,?,?,?,?,?,?)")
                                       .arg(QLatin1String(lineas)),
                                   {numero, i, QStringLiteral("ART%1").arg(i + k),
                                    QStringLiteral("Artículo número %1").arg(i), 1 + (i + k) % 4,
                                    5.0 + (i % 37) * 0.25, i % 5 == k ? 10.0 : 0.0, tipos[(i + k) % 3][0],
                                    tipos[(i + k) % 3][1]});
            }
        });
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = bd;
        brv::MonedaPrincipal = 2;
        brv::MonedaDual = false;
        crudo = bench::AbrirCrudoLectura(fichero);
    }
    ~Empresa()
    {
        sqlite3_close_v2(crudo);
        brv::BaseDatosEmpresaAbierta.Close();
    }
};

Empresa& empresa()
{
    static Empresa e;
    return e;
}

// The floor's rows: the texts of the lines' columns, as a plain model.
class ModeloPlano : public QAbstractTableModel {
public:
    std::vector<std::array<QString, 9>> filas;
    void poner(std::vector<std::array<QString, 9>> nuevas)
    {
        beginResetModel();
        filas = std::move(nuevas);
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(filas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 9; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        return rol == Qt::DisplayRole ? QVariant(filas[size_t(i.row())][size_t(i.column())]) : QVariant();
    }
};

// The window V shows the notes of `clase` by turns; the floor reads the
// same rows of `lineas` by raw SQL into a bare view.
template <class V>
void MostrarNotas500Lineas(benchmark::State& estado, const QString& clase, const char* sqlLineas)
{
    Empresa& e = empresa();
    V ventana;
    ventana.NombreDocumento = clase;
    ventana.show();
    QApplication::processEvents();

    ModeloPlano modelo;
    QTableView vista;
    vista.setModel(&modelo);
    // The same size and rows of the same height, so both paint the same cells.
    vista.resize(ventana.gridArticulos->size());
    vista.verticalHeader()->hide();
    vista.verticalHeader()->setDefaultSectionSize(ventana.gridArticulos->verticalHeader()->defaultSectionSize());
    vista.show();
    QApplication::processEvents();
    bool primero = false;
    sqlite3_stmt* st = bench::PrepararCrudo(e.crudo, sqlLineas);

    bench::Proporcion(
        estado, bench::Meta{2},
        [&] {
            primero = !primero;
            primero ? ventana.IrPrimerDocumento() : ventana.IrUltimoDocumento();
            // What the show changed is painted, as the event loop would.
            QCoreApplication::sendPostedEvents(&ventana, QEvent::UpdateRequest);
            double bruto = 0;
            for (const brv::LineaTotales& l : ventana.lineas().lineasTotales())
                bruto += l.Cantidad * l.Precio;
            return std::vector<double>{double(ventana.lineas().rowCount()), bruto};
        },
        [&] {
            std::vector<std::array<QString, 9>> filas;
            double bruto = 0;
            sqlite3_bind_int(st, 1, kNumeros[primero ? 0 : 1]);
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::array<QString, 9> f;
                for (int c = 0; c < 9; ++c)
                    f[size_t(c)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                     sqlite3_column_bytes(st, c));
                bruto += sqlite3_column_double(st, 2) * sqlite3_column_double(st, 3);
                filas.push_back(std::move(f));
            }
            sqlite3_reset(st);
            modelo.poner(std::move(filas));
            QCoreApplication::sendPostedEvents(&vista, QEvent::UpdateRequest);
            return std::vector<double>{double(modelo.rowCount()), bruto};
        },
        1e-6);
    sqlite3_finalize(st);
}

void BM_MostrarDocumento500Lineas(benchmark::State& estado)
{
    MostrarNotas500Lineas<brv::frmDocVentas>(
        estado, QStringLiteral("Albaranes de Venta"),
        "SELECT Articulo, Descripcion, Cantidad, Precio, Descuento, IVA, RE, Linea, Numero FROM "
        "\"Lineas Albaranes de Venta\" WHERE Numero = ? ORDER BY Linea");
}
BENCHMARK(BM_MostrarDocumento500Lineas)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MostrarAlbaranCompra500Lineas(benchmark::State& estado)
{
    MostrarNotas500Lineas<brv::frmDocCompras>(
        estado, QStringLiteral("Albaranes de Compra"),
        "SELECT Articulo, Descripcion, Cantidad, Precio, Descuento, IVA, RE, Linea, Numero FROM "
        "\"Lineas Albaranes de Compra\" WHERE Numero = ? ORDER BY Linea");
}
BENCHMARK(BM_MostrarAlbaranCompra500Lineas)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    brv::InstalarProveedorDialogos(std::make_unique<SinDialogos>());
    benchmark::Initialize(&argc, argv);
    const int estado = bench::EjecutarBenchmarks();
    return estado;
}
