// The record list over a table larger than a screen: it counts every record
// at once and reads a row's values only when asked for them, sorts every
// row by a column's values as the table orders them, follows the selected
// row through a sort, seeks a typed key without reading the rows it passes,
// hands every row to a print, and says once why a read failed.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/ventanas/ListasVentana.h"
#include "ui/ModeloListaFichero.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

const QString kRecibos = QStringLiteral("Recibos de Clientes");
constexpr int kFilas = 450; // nine blocks of the list's reads

// Receipt n (1 to 450): n euros, due on 1 January 2024 plus (n × 37 mod 450)
// days, of customer n mod 7 + 1; customers 1 to 6 exist, so every receipt
// whose n mod 7 is 6 names a customer that is gone.
int ClienteDe(int n) { return n % 7 + 1; }
int DiasDe(int n) { return n * 37 % kFilas; }

class ListaBajoDemanda : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        dao::Database& bd = empresa->bd();
        bd.Transaccion([&] {
            for (int c = 1; c <= 6; ++c)
                bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (?,?)"),
                           {c, QStringLiteral("Cliente %1").arg(c)});
            for (int n = 1; n <= kFilas; ++n)
                bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Importe],[Moneda],"
                                          "[Cliente],[Vencimiento]) VALUES (?,?,2,?,?)"),
                           {n, double(n), ClienteDe(n), QDateTime(QDate(2024, 1, 1).addDays(DiasDe(n)), QTime())});
        });
        ColumnaFichero importe{QStringLiteral("Importe"), QStringLiteral("Importe"), 950};
        importe.columnaTipo = 4;
        importe.derecha = true;
        ColumnaFichero cliente{QStringLiteral("Cliente"), QStringLiteral("Cliente"), 1800};
        cliente.tablaNombre = QStringLiteral("Clientes");
        cliente.campoNombre = QStringLiteral("Razon Social");
        modelo.fijarColumnas({{QStringLiteral("Nº"), QStringLiteral("Numero Recibo"), 800, 6},
                              importe,
                              cliente,
                              {QStringLiteral("Vencimiento"), QStringLiteral("Vencimiento"), 1000},
                              {QString(), QStringLiteral("Moneda"), 0}});
        modelo.cargar(bd, kRecibos, QStringLiteral("Numero Recibo"));
    }
    std::vector<int> claves() const
    {
        std::vector<int> r;
        for (int f = 0; f < modelo.rowCount(); ++f)
            r.push_back(modelo.clave(f).toInt());
        return r;
    }
    // The receipt numbers 1 to 450 ordered by `antes` (equal ones by number).
    static std::vector<int> ordenados(const std::function<bool(int, int)>& antes)
    {
        std::vector<int> r;
        for (int n = 1; n <= kFilas; ++n)
            r.push_back(n);
        std::stable_sort(r.begin(), r.end(), antes);
        return r;
    }
    ModeloListaFichero modelo;
};

TEST_F(ListaBajoDemanda, CountsEveryRecordAtOnceAndReadsOnlyTheRowsAskedFor)
{
    // The count and the rows in sight at the end (the block of rows 400 to 449) at once.
    ASSERT_EQ(modelo.rowCount(), kFilas);
    EXPECT_EQ(modelo.filasLeidas(), 50);
    EXPECT_EQ(modelo.texto(449, 1), QStringLiteral("450,00"));
    // Any key, with no read of its row.
    EXPECT_EQ(modelo.texto(249, 0), QStringLiteral("000250"));
    EXPECT_EQ(modelo.filasLeidas(), 50);
    // Row 230 is receipt 231, of customer 231 mod 7 + 1 = 1; its block of rows 200 to 249 is read.
    EXPECT_EQ(modelo.texto(230, 2), QStringLiteral("1. Cliente 1"));
    EXPECT_EQ(modelo.texto(230, 1), QStringLiteral("231,00"));
    EXPECT_EQ(modelo.filasLeidas(), 100);

    // A view reads the rows it draws (from row 350 down: the block of rows 350 to 399), not the table.
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(400, 300);
    vista.show();
    vista.scrollTo(modelo.index(350, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    EXPECT_EQ(modelo.filasLeidas(), 150);
}

// The keys of the rows before the last block are read when the list first
// needs one; records added or deleted elsewhere since the list was counted.
TEST_F(ListaBajoDemanda, TheOtherKeysAreReadWhenFirstNeededAsTheListWasCounted)
{
    dao::Database& bd = empresa->bd();
    bd.Execute(QStringLiteral("DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] IN (10, 20)"));
    bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Importe],[Cliente]) VALUES (451,1,1)"));
    // Still the 450 counted; the new receipt is not among them, the two gone
    // leave two rows without a key at the top, which show nothing.
    ASSERT_EQ(modelo.rowCount(), 450);
    EXPECT_EQ(modelo.texto(2, 0), QStringLiteral("000001"));
    EXPECT_EQ(modelo.texto(1, 0) + modelo.texto(1, 1), QString());
    EXPECT_FALSE(modelo.clave(0).isValid());
    EXPECT_EQ(modelo.filaDeClave(451), -1);
    // The rows without a key leave once the read is over: receipt 1 stands first, 21 at row 18.
    QApplication::processEvents();
    ASSERT_EQ(modelo.rowCount(), 448);
    EXPECT_EQ(modelo.texto(0, 0), QStringLiteral("000001"));
    EXPECT_EQ(modelo.filaDeClave(21), 18);
    EXPECT_EQ(modelo.texto(447, 0), QStringLiteral("000450"));
}

TEST_F(ListaBajoDemanda, EveryRowReadsAsTheTableHoldsIt)
{
    // Read to the last row: 450 rows whose amounts add up to 1 + 2 + … + 450
    // = 450 × 451 / 2 = 101,475, and whose customers are gone for n = 6, 13,
    // …, 447: (447 − 6) / 7 + 1 = 64 of them.
    double suma = 0;
    int perdidos = 0;
    for (int f = 0; f < modelo.rowCount(); ++f) {
        suma += ConvertirTextoADouble(modelo.texto(f, 1));
        perdidos += modelo.texto(f, 2).endsWith(kNoExiste) ? 1 : 0;
    }
    EXPECT_EQ(modelo.rowCount(), 450);
    EXPECT_DOUBLE_EQ(suma, 101475.0);
    EXPECT_EQ(perdidos, 64);
    EXPECT_EQ(modelo.texto(5, 2), QStringLiteral("7. ") + kNoExiste);
    // Receipt 100 is due 100 × 37 mod 450 = 100 days after 1 January 2024: 10 April.
    EXPECT_EQ(modelo.texto(99, 3), QStringLiteral("10-04-2024"));
}

TEST_F(ListaBajoDemanda, SortsEveryRowByTheColumnsValues)
{
    struct Caso {
        const char* que;
        int columna;
        Qt::SortOrder sentido;
        std::function<bool(int, int)> antes;
    };
    const std::vector<Caso> casos = {
        {"number, descending", 0, Qt::DescendingOrder, [](int a, int b) { return a > b; }},
        {"amount, descending", 1, Qt::DescendingOrder, [](int a, int b) { return a > b; }},
        {"customer by its code", 2, Qt::AscendingOrder, [](int a, int b) { return ClienteDe(a) < ClienteDe(b); }},
        {"customer by its code, descending", 2, Qt::DescendingOrder,
         [](int a, int b) { return ClienteDe(a) > ClienteDe(b); }},
        {"due date by its day", 3, Qt::AscendingOrder, [](int a, int b) { return DiasDe(a) < DiasDe(b); }},
        {"number again", 0, Qt::AscendingOrder, [](int a, int b) { return a < b; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        modelo.sort(c.columna, c.sentido);
        const std::vector<int> esperadas = ordenados(c.antes);
        EXPECT_EQ(claves(), esperadas);
        // The rows read after the sort are the rows of their keys.
        const int n = esperadas[120];
        EXPECT_EQ(modelo.texto(120, 0), QString::number(n).rightJustified(6, QLatin1Char('0')));
        EXPECT_EQ(modelo.texto(120, 1), QString::number(n) + QStringLiteral(",00"));
    }
}

TEST_F(ListaBajoDemanda, TheSelectedRowFollowsItsRecordThroughASortAndATypedKeyIsFound)
{
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(400, 300);
    vista.selectionModel()->setCurrentIndex(modelo.index(modelo.filaDeClave(123), 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    modelo.sort(3, Qt::DescendingOrder);
    EXPECT_EQ(modelo.clave(vista.currentIndex().row()).toInt(), 123);
    EXPECT_TRUE(vista.selectionModel()->isRowSelected(vista.currentIndex().row(), {}));
    EXPECT_EQ(modelo.filaDeClave(123), vista.currentIndex().row());

    // Typing a key in the list goes to its row without reading the rows before it.
    const int leidas = modelo.filasLeidas();
    vista.setFocus();
    vista.keyboardSearch(QStringLiteral("000150"));
    EXPECT_EQ(modelo.clave(vista.currentIndex().row()).toInt(), 150);
    EXPECT_EQ(modelo.filasLeidas(), leidas);
}

TEST_F(ListaBajoDemanda, APrintOfTheListTakesEveryRowReadOrNot)
{
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(400, 300);
    vista.show();
    QApplication::processEvents();
    ASSERT_LT(modelo.filasLeidas(), kFilas);
    const ListaImprimible lista = ListaDeVista(&vista);
    ASSERT_EQ(lista.filas.size(), kFilas);
    // Row 300 is receipt 301, of customer 301 mod 7 + 1 = 1, due 301 × 37 mod 450 = 337 days on.
    EXPECT_EQ(lista.filas.at(300).textos.mid(0, 4),
              QStringList({"000301", "301,00", "1. Cliente 1", "03-12-2024"}));
}

TEST_F(ListaBajoDemanda, AReadThatFailsIsToldOnceAndTheRowsAreReadAgainOnceItWorks)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    pruebas::RenombrarTabla(empresa->bd(), fichero, QStringLiteral("Clientes"), QStringLiteral("Fuera"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(modelo.texto(150, 2), QString());
    EXPECT_EQ(modelo.texto(250, 2), QString());
    EXPECT_EQ(modelo.texto(150, 0), QStringLiteral("000151")); // the key stays known
    QApplication::processEvents();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().startsWith(QStringLiteral("Se ha producido el error nº ")));

    pruebas::RenombrarTabla(empresa->bd(), fichero, QStringLiteral("Fuera"), QStringLiteral("Clientes"));
    // Receipt 151: customer 151 mod 7 + 1 = 5.
    EXPECT_EQ(modelo.texto(150, 2), QStringLiteral("5. Cliente 5"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos().textos().size(), 1);
}

} // namespace
