// The offers window offscreen: the kind chosen by the field typed into and
// only its fields stored, a stored offer read back, the offers it stores
// priced by the till's own rules, the checks that keep an offer the till
// can apply, deleting an offer that articles name, and the amount shown in
// the other currency.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "masters/ventanas/frmOfertas.h"
#include "pos/EntradaArticuloTicket.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

// Fixture that keeps one offers window in v and reads results back from the table. Boxes are
// answered in advance through dialogos(), and the money globals are set to known values because
// both the amounts and the second currency depend on them.
class VentanaOfertas : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), {"C51", "C52", "C53", "C54"});
        UsuarioActual = QStringLiteral("ana");
        // 2 makes euros the main currency and 1 pesetas; the currency test switches between them.
        MonedaPrincipal = 2;
        MonedaDual = false;
        NumDecimalesEuros = 2;
        // Pesetas are shown without decimals, so converted amounts are rounded to whole units.
        NumDecimalesPesetas = 0;
        CambioMonedaSecundaria = 166.386;
        // Tax type 1 at 21 %, the one articulo() gives to its articles.
        empresa->insertar(QStringLiteral("Tipos de Impuestos"),
                          {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21}, {"Recargo", 5.2}});
    }
    void TearDown() override
    {
        // The window goes first, while the company and the globals it was opened with are still in
        // place.
        v.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        // The currency test changes these two globals, so they go back to their starting values
        // for whatever runs next.
        MonedaDual = false;
        MonedaPrincipal = 2;
        ConEmpresa::TearDown();
    }
    // Opens a window in v, on the given offer or, with no code, on whatever it shows by itself.
    // The new window is built before the old one is destroyed, and references from an earlier call
    // are dangling afterwards.
    frmOfertas& abrir(const QString& codigo = QString())
    {
        v = std::make_unique<frmOfertas>();
        if (!codigo.isEmpty()) {
            EXPECT_TRUE(v->buscarYMostrar(codigo));
        }
        return *v;
    }
    // A new offer on the window, named.
    frmOfertas& nueva(const QString& nombre)
    {
        // An open window is reused, so several offers can be entered one after another and
        // references to it stay valid.
        if (!v)
            abrir();
        v->nuevo_registro();
        // Checked before typing, since a name written outside an addition would change the offer
        // on screen.
        EXPECT_TRUE(v->EnAlta());
        poner(1, nombre);
        return *v;
    }
    // Field numbers are the window's own: 1 name, 2 amount, 3 discount, 4 and 5 the quantities, 6
    // and 7 the dates of the period.
    void poner(int i, const QString& t) { v->campo(i)->setText(t); }
    // Every offer: "code|name|amount|discount|quantity 1|quantity 2|validity|from|to|weekday".
    QStringList ofertas()
    {
        QStringList r;
        // Ordered by code, so last() is the offer with the highest code, the newest one in these
        // tests.
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Ofertas] ORDER BY [Codigo]"),
                                                        dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c{rs("Codigo").toString(), rs("Nombre").toString()};
            // QString::number writes a point and no trailing zeros, so 8,5 typed on the window
            // reads "8.5" here and an empty quantity reads "0".
            for (const char* n : {"Importe", "Descuento", "Cantidad 1", "Cantidad 2"})
                c << QString::number(rs(QString::fromUtf8(n)).toDouble());
            // The zero date (30-12-1899) is the empty one.
            const auto fecha = [&rs](const char* n) {
                const QDate d = rs(QString::fromUtf8(n)).toDate();
                // An invalid date also gives an empty text, so a null date and the zero date read
                // the same.
                return d == QDate(1899, 12, 30) ? QString() : d.toString("dd-MM-yyyy");
            };
            c << (rs("Validez").toBool() ? "Si" : "No") << fecha("Desde") << fecha("Hasta")
              << rs("Dia Semana").toString();
            r << c.join('|');
        }
        return r;
    }
    // An article of 10,00 before VAT, tax type 1, tied to the given offer code. With 21 % VAT it
    // sells at 12,10 when no offer applies.
    void articulo(const char* referencia, int oferta)
    {
        empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", QString::fromUtf8(referencia)},
                                                        {"Descripcion", "Champú"},
                                                        {"PVP 1", 10},
                                                        {"Tipo Impuesto", 1},
                                                        {"Oferta", oferta}});
    }
    // Held by the fixture so that TearDown can destroy the window before the company, even when an
    // ASSERT cuts a test short.
    std::unique_ptr<frmOfertas> v;
};

TEST_F(VentanaOfertas, TheFieldTypedIntoChoosesTheKindAndOnlyItsFieldsAreStored)
{
    struct Caso {
        const char* nombre;
        // The order matters: the last kind typed into is the one that counts.
        std::vector<std::pair<int, const char*>> tecleo; // field, text, in order
        ClaseOferta clase;
        const char* guardado; // amount|discount|quantity 1|quantity 2
    };
    // In the last case 3 and 2 go into the quantities and then 7 into the amount; the kind turns
    // back to the amount and both quantities must be stored as 0, not as the 3 and 2 typed before.
    const Caso casos[] = {
        {"an amount", {{2, "8,5"}}, ClaseOferta::Importe, "8.5|0|0|0"},
        {"a discount after an amount", {{2, "10"}, {3, "25"}}, ClaseOferta::Descuento, "0|25|0|0"},
        {"three for two", {{4, "3"}, {5, "2"}}, ClaseOferta::Cantidades, "0|0|3|2"},
        {"quantities, then back to an amount", {{4, "3"}, {5, "2"}, {2, "7"}}, ClaseOferta::Importe, "7|0|0|0"},
    };
    // The table starts without offers, so the codes given are expected to run 1, 2, 3, 4 along
    // with this counter.
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmOfertas& f = nueva(QString::fromUtf8(c.nombre));
        for (const auto& [campo, texto] : c.tecleo)
            poner(campo, QString::fromUtf8(texto));
        EXPECT_EQ(f.claseElegida(), c.clase);
        // An ASSERT, because after a failed save last() below would be the previous case's offer,
        // or nothing at all.
        ASSERT_TRUE(f.guarda_registro());
        ++codigo;
        const QString fila = ofertas().last();
        // The pattern ends in a bar, so the last number is compared whole: "2|" does not match
        // "25|".
        EXPECT_TRUE(fila.startsWith(QStringLiteral("%1|%2|%3|").arg(codigo).arg(c.nombre, c.guardado))) << fila.toStdString();
    }
    // Valid offers are saved without asking or telling anything.
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaOfertas, AStoredOfferShowsTheKindItsValuesSay)
{
    // Both an amount and a discount are stored; the discount decides the kind, while the amount is
    // still shown.
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 1}, {"Nombre", "Mixta"}, {"Importe", 5}, {"Descuento", 10},
                                                  {"Dia Semana", 3}});
    // All the values are zero, so no kind is chosen, and the zero weekday means no weekday.
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 2}, {"Nombre", "Vacía"}, {"Importe", 0}, {"Descuento", 0},
                                                  {"Cantidad 1", 0}, {"Dia Semana", 0}});
    // The codes jump from 2 to 5 so that the code and the position in the list cannot be confused.
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 5}, {"Nombre", "Cifras"}, {"Importe", 1234.5},
                                                  {"Validez", true}, {"Desde", QDateTime(QDate(2024, 5, 1), QTime())},
                                                  {"Hasta", QDateTime(QDate(2024, 5, 31), QTime())}});
    frmOfertas& f = abrir(QStringLiteral("1"));
    EXPECT_EQ(f.claseElegida(), ClaseOferta::Descuento);
    EXPECT_EQ(f.textoCampo(2), QStringLiteral("5,00"));
    EXPECT_EQ(f.textoCampo(3), QStringLiteral("10"));
    EXPECT_TRUE(f.chkDiaSemana->isChecked());
    // Weekdays are stored from 1 for Monday, so 3 is Wednesday.
    EXPECT_EQ(f.comDiaSemana->currentText(), QStringLiteral("Miercoles"));
    EXPECT_FALSE(f.chkValidez->isChecked());
    EXPECT_FALSE(f.campo(6)->isEnabled());
    // Filling the fields from the record must not count as a change, or leaving the offer would
    // ask to save it.
    EXPECT_FALSE(f.Modificado());

    ASSERT_TRUE(f.buscarYMostrar(QStringLiteral("2")));
    EXPECT_EQ(f.claseElegida(), ClaseOferta::Ninguna);
    EXPECT_FALSE(f.chkDiaSemana->isChecked());
    EXPECT_FALSE(f.comDiaSemana->isEnabled());
    // The list rests on Monday while it is disabled; that Monday must not be stored, which the 0
    // at the end of the saved row confirms.
    EXPECT_EQ(f.comDiaSemana->currentText(), QStringLiteral("Lunes"));
    poner(1, QStringLiteral("Vacía 2"));
    ASSERT_TRUE(f.guarda_registro());
    // Index 1 is the second row by code. The empty period and weekday went back to the table as
    // they were.
    EXPECT_EQ(ofertas()[1], QStringLiteral("2|Vacía 2|0|0|0|0|No|||0"));

    ASSERT_TRUE(f.buscarYMostrar(QStringLiteral("5")));
    EXPECT_EQ(f.textoCampo(0), QStringLiteral("5"));
    // Shown with a thousands point, a decimal comma and two decimals.
    EXPECT_EQ(f.textoCampo(2), QStringLiteral("1.234,50"));
    EXPECT_EQ(f.textoCampo(6), QStringLiteral("01-05-2024"));
    EXPECT_TRUE(f.campo(7)->isEnabled());
    // Row 2 is the third offer, code 5, which the list writes with two digits.
    EXPECT_EQ(f.modeloLista().texto(2, 0), QStringLiteral("05"));
    // Clearing the period empties and closes both dates; ticking it opens them empty.
    f.chkValidez->setChecked(false);
    EXPECT_TRUE(f.Modificado());
    // Unticking wiped the date, so ticking again cannot bring back the old period.
    EXPECT_EQ(f.textoCampo(6), QString());
    EXPECT_FALSE(f.campo(7)->isEnabled());
    f.chkValidez->setChecked(true);
    EXPECT_TRUE(f.campo(6)->isEnabled());
    EXPECT_EQ(f.textoCampo(7), QString());
}

// Prices worked by hand for an article of 10,00 at 21 % VAT: the offer
// stored by the window, read as the till reads it and priced by its rule.
TEST_F(VentanaOfertas, TheOffersItStoresPriceTheTillsLines)
{
    frmOfertas& f = nueva(QStringLiteral("Precio fijo"));
    poner(2, QStringLiteral("8"));
    ASSERT_TRUE(f.guarda_registro());
    // These offers are entered in a single window and get codes 1 to 5, which the articles A1 to
    // A5 rely on below.
    nueva(QStringLiteral("Un cuarto menos"));
    poner(3, QStringLiteral("25"));
    ASSERT_TRUE(f.guarda_registro());
    nueva(QStringLiteral("Tres por dos"));
    poner(4, QStringLiteral("3"));
    poner(5, QStringLiteral("2"));
    ASSERT_TRUE(f.guarda_registro());
    nueva(QStringLiteral("Mayo"));
    poner(2, QStringLiteral("8"));
    // Ticked before the dates are typed, because the date fields are closed until then and open
    // empty.
    f.chkValidez->setChecked(true);
    poner(6, QStringLiteral("01-05-2024"));
    poner(7, QStringLiteral("31-05-2024"));
    ASSERT_TRUE(f.guarda_registro());
    nueva(QStringLiteral("Domingos"));
    // The previous offer had a period, so the box is cleared here explicitly; this offer depends
    // on the weekday alone.
    f.chkValidez->setChecked(false);
    poner(3, QStringLiteral("50"));
    f.chkDiaSemana->setChecked(true);
    // The list counts from 0 and the table from 1: index 6 is Sunday and is stored as 7.
    f.comDiaSemana->setCurrentIndex(6);
    ASSERT_TRUE(f.guarda_registro());
    EXPECT_EQ(ofertas().last(), QStringLiteral("5|Domingos|0|50|0|0|No|||7"));
    // Each article is tied to the offer of its own number: A1 to offer 1, A5 to offer 5. The
    // temporary behind constData() lives until the call ends, long enough for the insert.
    for (int n = 1; n <= 5; ++n)
        articulo(QStringLiteral("A%1").arg(n).toUtf8().constData(), n);

    struct Caso {
        const char* articulo;
        QDateTime cuando;
        double cantidad;
        double precio;
    };
    // 16 May 2024 is a Thursday inside the May period, so neither the day nor the period gets in
    // the way of the first offers.
    const QDateTime jueves(QDate(2024, 5, 16), QTime(10, 0));
    // The expected price is per unit with VAT. Three for two: 10 × 2 / 3 × 1,21 is about 8,07
    // each, so three units cost 24,20, twice 12,10. The end date counts as a whole day: at 23:59
    // on the 31st the offer holds, at 0:00 on the 1st it does not.
    const Caso casos[] = {
        {"A1", jueves, 1, 9.68},                                    // 8 + 21 %
        {"A2", jueves, 1, 9.075},                                   // 7,50 + 21 %
        {"A3", jueves, 3, 10.0 * 2 / 3 * 1.21},                     // three for the price of two
        {"A3", jueves, 2, 12.10},                                   // two: no offer
        {"A4", QDateTime(QDate(2024, 5, 31), QTime(23, 59)), 1, 9.68}, // the period's last day
        {"A4", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 1, 12.10},   // past it
        {"A5", QDateTime(QDate(2024, 6, 2), QTime(12, 0)), 1, 6.05},   // a Sunday: half off
        {"A5", QDateTime(QDate(2024, 6, 3), QTime(12, 0)), 1, 12.10},  // a Monday
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.cuando.toString().toStdString());
        const std::optional<ArticuloTicket> a = LeerArticuloTicket(empresa->bd(), QString::fromUtf8(c.articulo));
        // Both the article and its offer must have been read, since the next line uses them.
        ASSERT_TRUE(a && a->ofertaArticulo);
        // pvp[0] is the 10,00 of PVP 1. The small tolerance is there because results such as 10 ×
        // 2 / 3 have no exact binary value.
        EXPECT_NEAR(PrecioConOfertaEIva(a->pvp[0], a->ofertaArticulo, c.cuando, c.cantidad, *a->ivaTipoImpuesto),
                    c.precio, 1e-9);
    }
}

TEST_F(VentanaOfertas, AnOfferTheTillCouldNotApplyIsRefusedAndNothingIsWritten)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, const char*>> tecleo;
        bool validez;
        const char* mensaje;
        int campo; // the field that gets the focus back
    };
    // The focus goes to the field to put right: 7 when the end date is empty, 6 when the period
    // runs backwards, 5 when the second quantity was left out although 4 was the one typed.
    const Caso casos[] = {
        {"a period without its end", {{2, "5"}, {6, "01-05-2024"}}, true,
         "Indique la fecha final de la validez de la oferta.", 7},
        {"a period the wrong way round", {{2, "5"}, {6, "31-05-2024"}, {7, "01-05-2024"}}, true,
         "La fecha de inicio de la validez no puede ser posterior a la fecha final.", 6},
        {"a negative amount", {{2, "-5"}}, false, "El importe de la oferta no puede ser negativo.", 2},
        {"one quantity", {{4, "3"}}, false, "Una oferta por cantidades necesita las dos cantidades.", 5},
        {"a negative quantity", {{4, "3"}, {5, "-2"}}, false, "Las cantidades de la oferta no pueden ser negativas.",
         5},
        {"a discount past 100", {{3, "150"}}, false, "El descuento de la oferta no puede pasar del 100%.", 3},
    };
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 1}, {"Nombre", "Primera"}, {"Importe", 5}});
    // One offer is already stored, so comparing the whole table shows both that nothing was added
    // and that nothing was altered.
    const QStringList antes = ofertas();
    abrir();
    v->show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the previous case's boxes, so textos() below holds this refusal alone.
        dialogos().reiniciar();
        frmOfertas& f = nueva(QString::fromUtf8(c.nombre));
        // Set before the typing: ticking afterwards would open the dates empty and lose those of
        // the case.
        f.chkValidez->setChecked(c.validez);
        for (const auto& [campo, texto] : c.tecleo)
            poner(campo, QString::fromUtf8(texto));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(f.guarda_registro());
        EXPECT_EQ(dialogos().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(f.EnAlta());
        // focusWidget() of the window is its own focus child, so this holds whether or not the
        // window is the active one.
        EXPECT_EQ(f.focusWidget(), f.campo(c.campo));
        EXPECT_EQ(ofertas(), antes);
        // Gives up the refused offer, so the next case starts a new one without a pending entry.
        f.cancela_registro();
    }
}

TEST_F(VentanaOfertas, DeletingAnOfferArticlesNameSaysHowManyAndTakesItOffThem)
{
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 1}, {"Nombre", "Verano"}, {"Descuento", 10}});
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 2}, {"Nombre", "Invierno"}, {"Descuento", 20}});
    articulo("A1", 1);
    articulo("A2", 1);
    articulo("B1", 2);
    // Reads the offer of each article as "A1=1", from the table, so it shows what the deletion did
    // and not what the window says.
    const auto ofertaDe = [&] {
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [Referencia], [Oferta] FROM [Articulos] ORDER BY [Referencia]"), dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.value(0).toString() + "=" + rs.value(1).toString();
        return r;
    };
    frmOfertas& f = abrir(QStringLiteral("1"));
    // The question gives the number of articles naming the offer, 2 here: A1 and A2, but not B1.
    const QString pregunta = QStringLiteral("Confirma la eliminación de la oferta \n1 - Verano\n\nEsta oferta está en uso: 2 "
                                            "artículo(s) la tienen como oferta.\nAl eliminarla se les quitará la oferta.");
    dialogos().responder(Respuesta::No);
    f.elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList{pregunta});
    EXPECT_EQ(ofertas().size(), 2);
    // After No, the articles keep their offer as well as the offer itself staying in the table.
    EXPECT_EQ(ofertaDe(), QStringList({"A1=1", "A2=1", "B1=2"}));

    // Drops the first question and its answer before the second attempt.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    f.elimina_registro();
    EXPECT_EQ(ofertas().size(), 1);
    // The articles lose the offer by getting code 0; B1, tied to the other offer, stays as it was.
    EXPECT_EQ(ofertaDe(), QStringList({"A1=0", "A2=0", "B1=2"}));
    // With offer 1 gone, the window moves to the one that is left.
    EXPECT_EQ(f.textoCampo(0), QStringLiteral("2"));
}

TEST_F(VentanaOfertas, TheAmountIsShownInTheOtherCurrencyAsItIsTyped)
{
    struct Caso {
        const char* nombre;
        int monedaPrincipal;
        bool dual;
        const char* importe;
        const char* otra;
    };
    // At 166,386 pesetas per euro: 1 euro gives 166,386, shown as 166 without decimals; 166,386
    // pesetas give 1,00 euro; 2 euros give 332,772, rounded to 333.
    const Caso casos[] = {
        {"euros to pesetas", 2, true, "1", "166"},
        {"pesetas to euros", 1, true, "166,386", "1,00"},
        {"one currency: written, not shown", 2, false, "2", "333"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The globals are set before abrir() so that each case gets a window built with its own
        // currencies.
        MonedaPrincipal = c.monedaPrincipal;
        MonedaDual = c.dual;
        frmOfertas& f = abrir();
        f.show();
        // nueva() finds the window abrir() left in v, so f and its result are the same window.
        nueva(QStringLiteral("Cambio"));
        poner(2, QString::fromUtf8(c.importe));
        EXPECT_EQ(f.etiEuro[2]->text(), QString::fromUtf8(c.otra));
        // isVisible() is true only inside a window that is itself shown, hence the show() above.
        // With one currency the label gets its text but stays hidden.
        EXPECT_EQ(f.etiEuro[2]->isVisible(), c.dual);
        // The sign shown is that of the other currency: pesetas when the main one is euros, and
        // the reverse.
        EXPECT_EQ(f.picPts[2]->isVisible(), c.dual && c.monedaPrincipal == 2);
        EXPECT_EQ(f.picEuro[2]->isVisible(), c.dual && c.monedaPrincipal == 1);
        // Emptying the amount leaves the label as it was.
        poner(2, QString());
        EXPECT_EQ(f.etiEuro[2]->text(), QString::fromUtf8(c.otra));
        f.cancela_registro();
        // Destroyed before the next case changes the currency globals.
        v.reset();
    }
}

TEST_F(VentanaOfertas, TheSearchListsTheOffersAtOnceByName)
{
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 1}, {"Nombre", "Verano"}});
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 2}, {"Nombre", "Invierno"}});
    PeticionBusqueda pedida;
    // Stands in for the search window: it keeps the request and answers that code 1 was picked. It
    // refers to a local variable, so it must not be called once the test is over.
    RegistrarBuscador([&pedida](const PeticionBusqueda& p) {
        pedida = p;
        return ResultadoBusqueda{true, QStringLiteral("1"), QString()};
    });
    frmOfertas& f = abrir();
    // The window opens on offer 2, so showing offer 1 at the end can only come from the answer to
    // the search.
    EXPECT_EQ(f.textoCampo(0), QStringLiteral("2"));
    f.busca_registro();
    EXPECT_EQ(pedida.tabla, QStringLiteral("Ofertas"));
    EXPECT_EQ(pedida.Campo1, QStringLiteral("Codigo"));
    EXPECT_EQ(pedida.Campo2, QStringLiteral("Nombre"));
    // The request searches by name, although the code is the first column.
    EXPECT_EQ(pedida.CampoBusqueda, QStringLiteral("Nombre"));
    EXPECT_TRUE(pedida.Actualiza);
    EXPECT_EQ(f.textoCampo(1), QStringLiteral("Verano"));
}

} // namespace
