/*
 * Runs the SQL, combo, grid and spreadsheet helpers against a temporary company database and
 * checks what reaches the table, the widget or the file. Rows go in through the fixture, the
 * helper under test works on the file named by the global FicheroEmpresa, and the result is read
 * back through a separate query or from the widget. Two ways of failing are told apart: some
 * helpers throw, others return false, with or without an error box. Where a box is expected, its
 * answer has to be queued before the call.
 */
#include "core/ModBasedatosSecundaria.h"

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/LeerZip.h"
#include "core/ModGlobales.h"
#include "core/ventanas/ControlesDatos.h"
#include "schema/Esquema.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class Secundaria : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // The codes go in out of order, so a sorted result has to come from the ORDER BY of the
        // query and not from the insertion order. The IVA values become 0, 21 and 7.
        for (int codigo : {0, 3, 1})
            empresa->insertar(QStringLiteral("Tipos de Impuestos"),
                              {{QStringLiteral("Codigo"), codigo},
                               {QStringLiteral("Nombre"), QStringLiteral("Tipo %1").arg(codigo)},
                               {QStringLiteral("IVA"), codigo * 7}});
    }
    // Reads through the connection it is given, not through the helpers under test, so the same
    // check serves two company files. A missing row gives a null string, which differs from the
    // names expected here.
    QString nombreTipo(dao::Database& bd, int codigo)
    {
        auto rs = bd.OpenRecordset(QStringLiteral("SELECT [Nombre] FROM [Tipos de Impuestos] WHERE [Codigo]=?"), QVariantList{codigo});
        return rs.Eof() ? QString() : rs.value(0).toString();
    }
};

TEST_F(Secundaria, EjecutaConParametrosYSigueALaEmpresaAbierta)
{
    EjecutarSql(QString()); // only connects
    // The apostrophe would end a quoted SQL literal if the value were pasted into the text. Bound
    // to a placeholder, it is stored as it stands.
    EjecutarSql(QStringLiteral("UPDATE [Tipos de Impuestos] SET [Nombre]=? WHERE [Codigo]=?"),
                {QStringLiteral("O'Reducido"), 1});
    EXPECT_EQ(nombreTipo(empresa->bd(), 1), QStringLiteral("O'Reducido"));

    // Another company opened: the next query runs on its file.
    pruebas::CrearBaseDatos(QStringLiteral("02.MDB"), esquema::TablasEmpresa());
    dao::Database segunda = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    pruebas::Insertar(segunda, QStringLiteral("Tipos de Impuestos"), {{QStringLiteral("Codigo"), 1}});
    // The global file name alone decides where the next query runs; no call tells the helper to
    // reconnect.
    FicheroEmpresa = QStringLiteral("02.MDB");
    // With no WHERE this would rename every row of whichever file it reaches, so the name read
    // below from the first company shows that its file was not the one updated.
    EjecutarSql(QStringLiteral("UPDATE [Tipos de Impuestos] SET [Nombre]='Segunda'"));
    EXPECT_EQ(nombreTipo(segunda, 1), QStringLiteral("Segunda"));
    EXPECT_EQ(nombreTipo(empresa->bd(), 1), QStringLiteral("O'Reducido"));
    segunda.Close();
    // The global goes back to the fixture's own file, so the failing query below runs against
    // 01.MDB.
    FicheroEmpresa = QStringLiteral("01.MDB");

    EXPECT_THROW(EjecutarSql(QStringLiteral("UPDATE [No Existe] SET [x]=1")), std::exception);
}

TEST_F(Secundaria, AparteDiceSiLaConsultaSeEjecuto)
{
    // Code 3 already holds 21 (3 * 7), so true means that the statement ran, not that a value
    // changed.
    EXPECT_TRUE(EjecutarSqlAparte(QStringLiteral("UPDATE [Tipos de Impuestos] SET [IVA]=? WHERE [Codigo]=?"), {21, 3}));
    EXPECT_FALSE(EjecutarSqlAparte(QStringLiteral("UPDATE [No Existe] SET [x]=1")));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Secundaria, ComboDeCodigoYNombre)
{
    const QString tabla = QStringLiteral("Tipos de Impuestos");
    // The filter lets code 0 through, yet "Tipo 0" is not listed: the fixed entry stands for that
    // code, and it appears once. The filter text may carry its own ORDER BY, which puts 1 before
    // 3.
    EXPECT_EQ(EntradasComboTabla(tabla, QStringLiteral("Codigo"), QStringLiteral("Nombre"), true,
                                 QStringLiteral("[Codigo]>=? ORDER BY [Codigo]"), {0}),
              (QStringList{QStringLiteral("0 - [Sin Seleccionar]"), QStringLiteral("1 - Tipo 1"), QStringLiteral("3 - Tipo 3")}));
    // No code is above 50, so the fixed entry is what remains.
    EXPECT_EQ(EntradasComboTabla(tabla, QStringLiteral("Codigo"), QStringLiteral("Nombre"), true,
                                 QStringLiteral("[Codigo]>?"), {50}),
              QStringList{QStringLiteral("0 - [Sin Seleccionar]")});
    // A table that cannot be read is an error, not an empty table.
    EXPECT_THROW(EntradasComboTabla(QStringLiteral("No Existe"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), false),
                 std::exception);
    EXPECT_THROW(EntradasComboTabla(tabla, QStringLiteral("Codigo"), QStringLiteral("Nombre"), false,
                                    QStringLiteral("[No Existe]=?"), {1}),
                 std::exception);

    QComboBox combo;
    // As a bound value the whole text is compared with the name and matches no row. Pasted into
    // the SQL it would make the condition true for each row and fill the combo.
    LlenarComboTabla(combo, tabla, QStringLiteral("Codigo"), QStringLiteral("Nombre"), true,
                     QStringLiteral("[Nombre]=?"), {QStringLiteral("x' OR 1=1 --")});
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("0 - [Sin Seleccionar]"));
}

TEST_F(Secundaria, RejillaPorLasCabeceras)
{
    // The grid starts with five rows and the query gives two, so the row count has to shrink as
    // well as grow.
    QTableWidget rejilla(5, 3);
    rejilla.setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nada"), QStringLiteral("IVA")});
    MostrarConsultaRejilla(rejilla, QStringLiteral("SELECT * FROM [Tipos de Impuestos] WHERE [Codigo]>? ORDER BY [Codigo]"), {0});
    ASSERT_EQ(rejilla.rowCount(), 2);
    EXPECT_EQ(rejilla.item(0, 0)->text(), QStringLiteral("1"));
    // The header "Nada" matches no column of the query. Its cell still gets an item, with empty
    // text, so reading it through item() is valid.
    EXPECT_EQ(rejilla.item(0, 1)->text(), QString());
    // The second row is code 3, so its IVA is 3 * 7 = 21. The column is found by its header,
    // whatever its place in the SELECT *.
    EXPECT_EQ(rejilla.item(1, 2)->text(), QStringLiteral("21"));

    // An empty result removes the two earlier rows but must keep the headers, since they say which
    // columns the next query fills.
    MostrarConsultaRejilla(rejilla, QStringLiteral("SELECT * FROM [Tipos de Impuestos] WHERE [Codigo]>100"));
    EXPECT_EQ(rejilla.rowCount(), 0);
    EXPECT_EQ(rejilla.horizontalHeaderItem(2)->text(), QStringLiteral("IVA"));
}

TEST_F(Secundaria, UnaConsultaQueFallaSeDiceYNoPareceVacia)
{
    EXPECT_THROW(FilasConsultaRejilla(QStringLiteral("SELECT * FROM [No Existe]"), {QStringLiteral("Codigo")}),
                 std::exception);

    QTableWidget rejilla(2, 1);
    rejilla.setHorizontalHeaderLabels({QStringLiteral("Codigo")});
    // Unlike the function above, which throws, this one reports the failure in a box and returns
    // false.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(MostrarConsultaRejilla(rejilla, QStringLiteral("SELECT * FROM [No Existe]")));
    EXPECT_EQ(rejilla.rowCount(), 0);

    QComboBox combo;
    // This older entry has to disappear on failure, and the fixed "0 - " entry must not be added
    // either, or the failed read would look like an empty table.
    combo.addItem(QStringLiteral("antes"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(LlenarComboTabla(combo, QStringLiteral("No Existe"), QStringLiteral("Codigo"),
                                  QStringLiteral("Nombre"), true));
    EXPECT_EQ(combo.count(), 0);

    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    for (const PeticionDialogo& p : dialogos().preguntas())
        EXPECT_TRUE(p.texto.startsWith(QStringLiteral("Se ha producido el error nº "))) << p.texto.toStdString();
}

TEST_F(Secundaria, RejillaConHorasYFechas)
{
    empresa->bd().AppendTableDef(esquema::Tabla(
        QStringLiteral("Fichajes"), {esquema::Largo(QStringLiteral("Codigo")), esquema::Fecha(QStringLiteral("Dia")),
                                     esquema::Fecha(QStringLiteral("Entrada"))}));
    // What is shown depends on which half of the value carries data: midnight gives the date
    // alone, and the base day 30-12-1899 gives the time alone.
    empresa->insertar(QStringLiteral("Fichajes"), {{QStringLiteral("Codigo"), 1},
                                                  {QStringLiteral("Dia"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                                                  {QStringLiteral("Entrada"), QDateTime(QDate(1899, 12, 30), QTime(9, 15))}});
    // With both halves present the date and the time are shown together, and a null gives empty
    // text.
    empresa->insertar(QStringLiteral("Fichajes"), {{QStringLiteral("Codigo"), 2},
                                                  {QStringLiteral("Dia"), QDateTime(QDate(2024, 3, 6), QTime(17, 5, 30))},
                                                  {QStringLiteral("Entrada"), QVariant()}});
    const QList<QStringList> filas =
        FilasConsultaRejilla(QStringLiteral("SELECT * FROM [Fichajes] ORDER BY [Codigo]"),
                             {QStringLiteral("Dia"), QStringLiteral("Entrada")});
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], (QStringList{QStringLiteral("05-03-2024"), QStringLiteral("09:15:00")}));
    EXPECT_EQ(filas[1], (QStringList{QStringLiteral("06-03-2024 17:05:30"), QString()}));
}

TEST_F(Secundaria, HojaDeCalculoConNumerosYFechasLeidos)
{
    QStandardItemModel modelo(1, 3);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Referencia"), QStringLiteral("Fecha"), QStringLiteral("Importe")});
    modelo.setItem(0, 0, new QStandardItem(QStringLiteral("0012")));
    modelo.setItem(0, 1, new QStandardItem(QStringLiteral("05-03-2024")));
    modelo.setItem(0, 2, new QStandardItem(QStringLiteral("1.234,5")));
    QTableView vista;
    vista.setModel(&modelo);
    const QString ruta = empresa->ruta(QStringLiteral("Lista.xlsx"));

    ASSERT_TRUE(ExportarListaExcel(ruta, vista, nullptr, 1));

    const QByteArray hoja = pruebas::leerDeZip(ruta, "xl/worksheets/sheet1.xml");
    const QByteArray textos = pruebas::leerDeZip(ruta, "xl/sharedStrings.xml");
    // A spreadsheet stores a date as the days since 30-12-1899, so 05-03-2024 becomes 45356.
    const qint64 serial = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5));
    EXPECT_TRUE(hoja.contains("<v>" + QByteArray::number(serial) + "</v>")) << hoja.toStdString();
    // The dot is read as the thousands separator and the comma as the decimal one: "1.234,5" is
    // written as 1234.5.
    EXPECT_TRUE(hoja.contains("<v>1234.5</v>")) << hoja.toStdString();
    EXPECT_TRUE(textos.contains("Referencia"));
    EXPECT_TRUE(textos.contains("0012")); // the first column stays text
}

TEST_F(Secundaria, HojaDeCalculoNoEscritaDaFalso)
{
    QStandardItemModel modelo(1, 1);
    // The folders of the path do not exist, so the file cannot be created and the export returns
    // false.
    EXPECT_FALSE(ExportarListaExcel(empresa->ruta(QStringLiteral("no/existe/Lista.xlsx")), modelo));
}

} // namespace
