// Guards the opening of a record window on a 50,000-row table: the window
// built, shown and painted on its last record, with its list of every
// record (counted at once, the rows in sight read), takes at most 1.5 times
// as long as the least that shows the same: a bare window of the same
// controls at the window's size (VentanaSuelo.h) filled on the raw sqlite3
// C API with the count, the last record and the last rows of the list, in
// the same iteration ("proporcion"). Both sides must give the same figures:
// the rows counted, the code of the record shown, and the sum of the codes
// of the last 20 rows of the list.

#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h" // the collation, so that the raw connection can read the same table
#include "ui/VentanaFichero.h"
#include "Proporcion.h"
#include "VentanaSuelo.h"

#include <QLineEdit>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kFilas = 50000;
const QString kTabla = QStringLiteral("Fichas");

struct Banco {
    QTemporaryDir dir;
    sqlite3* crudo = nullptr;

    Banco()
    {
        qputenv("BRINVALOTO_DATA", dir.path().toUtf8());
        const QString ruta = dir.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(ruta);
        bd.Execute(QStringLiteral("CREATE TABLE [Fichas] ([Codigo] long, [Nombre] text(40), [Telefono] text(17), "
                                  "CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))"));
        bd.Transaccion([&] {
            dao::Recordset rs = bd.OpenRecordset(kTabla, dao::dbOpenTable);
            for (int i = 1; i <= kFilas; ++i) {
                rs.AddNew();
                rs.setValue(QStringLiteral("Codigo"), i);
                rs.setValue(QStringLiteral("Nombre"), QStringLiteral("Cliente número %1").arg(i));
                rs.setValue(QStringLiteral("Telefono"), QStringLiteral("944%1").arg(i, 6, 10, QLatin1Char('0')));
                rs.Update();
            }
            rs.Close();
        });
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = bd;

        const QByteArray u = ruta.toUtf8();
        sqlite3_open_v2(u.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
            return dao::interno::compararTexto(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
        });
    }
    ~Banco()
    {
        sqlite3_close_v2(crudo);
        brv::BaseDatosEmpresaAbierta.Close();
    }
};

Banco& banco()
{
    static Banco b;
    return b;
}

// The record window of the benchmark: code and name, both in the list.
class Fichas : public brv::VentanaFichero {
public:
    Fichas() : VentanaFichero(descripcion()) { cargar(); }
    static brv::DescripcionFichero descripcion()
    {
        brv::DescripcionFichero d;
        d.tabla = kTabla;
        d.titulo = QStringLiteral("Fichas");
        d.areaPermiso = QStringLiteral("C4");
        d.palabras = brv::PalabrasRegistro::Para(QStringLiteral("cliente"), brv::Genero::Masculino);
        d.campos = {{0, QStringLiteral("Codigo"), QStringLiteral("Código:"), 6, true, true},
                    {1, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true},
                    {2, QStringLiteral("Telefono"), QStringLiteral("Teléfono:"), 17}};
        d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800},
                      {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
        return d;
    }
};

constexpr int kFilasFigura = 20;
constexpr int kFilasPantalla = 40; // rows the floor reads for its view: more than it shows

void BM_AbrirListaFichero50000(benchmark::State& estado)
{
    banco();
    sqlite3_stmt* cuenta = nullptr;
    sqlite3_stmt* ultimas = nullptr;
    sqlite3_stmt* registro = nullptr;
    sqlite3_prepare_v2(banco().crudo, "SELECT Count(*) FROM Fichas", -1, &cuenta, nullptr);
    sqlite3_prepare_v2(banco().crudo, "SELECT Codigo, Nombre FROM Fichas ORDER BY Codigo DESC LIMIT ?", -1, &ultimas,
                       nullptr);
    sqlite3_prepare_v2(banco().crudo, "SELECT Codigo, Nombre, Telefono FROM Fichas ORDER BY Codigo DESC LIMIT 1", -1,
                       &registro, nullptr);
    const auto texto = [](sqlite3_stmt* st, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    // The floor takes the controls and the size the window shows.
    const bench::ModeloVentana modelo = bench::CalentarVentana<Fichas>();
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            Fichas v;
            v.show();
            QApplication::processEvents();
            const brv::ModeloListaFichero& m = v.modeloLista();
            double suma = 0;
            for (int f = m.rowCount() - kFilasFigura; f < m.rowCount(); ++f)
                suma += m.texto(f, 0).toDouble();
            return std::vector<double>{double(m.rowCount()), v.bdCampo[0]->text().toDouble(), suma};
        },
        [&] {
            bench::VentanaSuelo v(modelo);
            sqlite3_reset(cuenta);
            const int filas = sqlite3_step(cuenta) == SQLITE_ROW ? sqlite3_column_int(cuenta, 0) : 0;
            sqlite3_reset(ultimas);
            sqlite3_bind_int(ultimas, 1, kFilasPantalla);
            std::vector<QStringList> leidas;
            double suma = 0;
            while (sqlite3_step(ultimas) == SQLITE_ROW) {
                const int codigo = sqlite3_column_int(ultimas, 0);
                leidas.push_back({QString::number(codigo), texto(ultimas, 1)});
                if (leidas.size() <= size_t(kFilasFigura))
                    suma += codigo;
            }
            v.modelo.poner(filas, std::vector<QStringList>(leidas.rbegin(), leidas.rend()));
            sqlite3_reset(registro);
            double mostrado = 0;
            if (sqlite3_step(registro) == SQLITE_ROW) {
                mostrado = sqlite3_column_int(registro, 0);
                for (int c = 0; c < 3 && size_t(c) < v.campos.size(); ++c)
                    v.campos[size_t(c)]->setText(texto(registro, c));
            }
            v.mostrar();
            QApplication::processEvents();
            return std::vector<double>{double(filas), mostrado, suma};
        });
    sqlite3_finalize(cuenta);
    sqlite3_finalize(ultimas);
    sqlite3_finalize(registro);
}
BENCHMARK(BM_AbrirListaFichero50000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
