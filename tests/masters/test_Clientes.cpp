// How the customer record's coded columns are shown and stored, and the
// dated line of measurements added to the notes.

#include "masters/modClientes.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

TEST(ColumnasCliente, TheRegimeAndCarriageListsStandForTheirCodes)
{
    // Both an empty code and an unknown one such as "X" give -1, which stands for no entry of the
    // list.
    const std::pair<const char*, int> impuestos[] = {{"E", 0}, {"I", 1}, {"R", 2}, {"", -1}, {"X", -1}};
    for (const auto& [codigo, entrada] : impuestos) {
        EXPECT_EQ(EntradaImpuestos(QString::fromLatin1(codigo)), entrada) << codigo;
        // The way back is checked only for real entries, since -1 has no code to return to.
        if (entrada >= 0)
            EXPECT_EQ(CodigoImpuestos(entrada), QString::fromLatin1(codigo));
    }
    // "R" gives entry 2, so the third text of the list has to be the one with the surcharge.
    EXPECT_EQ(EntradasImpuestos().at(EntradaImpuestos(QStringLiteral("R"))), QStringLiteral("I.V.A. + R.E."));
    // Carriage: "D" owed, anything else (no value included) prepaid.
    EXPECT_EQ(EntradaPortes(QStringLiteral("D")), 0);
    EXPECT_EQ(EntradaPortes(QStringLiteral("P")), 1);
    EXPECT_EQ(EntradaPortes(QVariant()), 1);
    EXPECT_EQ(CodigoPortes(0), QStringLiteral("D"));
    EXPECT_EQ(CodigoPortes(1), QStringLiteral("P"));
}

TEST(ColumnasCliente, RateAndCopiesAreNeverZeroAndAMissingAdvertisingFlagIsNo)
{
    // Text that is no number, such as "abc", falls back to 1 just as "0" and the empty text do.
    const std::pair<const char*, int> casos[] = {{"", 1}, {"0", 1}, {"abc", 1}, {"3", 3}, {"9", 9}};
    for (const auto& [texto, valor] : casos)
        EXPECT_EQ(ValorAlMenosUno(QString::fromLatin1(texto)), valor) << texto;
    EXPECT_FALSE(LeerPublicidad(QVariant()));
    // A null value that still carries the Bool type, unlike the typeless one above.
    EXPECT_FALSE(LeerPublicidad(QVariant(QMetaType(QMetaType::Bool))));
    EXPECT_TRUE(LeerPublicidad(true));
    EXPECT_TRUE(LeerPublicidad(-1));
}

TEST(MedidasCliente, EachRegisterAddsADatedLineAsTyped)
{
    // The empty middle value keeps its label, hence the two spaces after "Fat:".
    EXPECT_EQ(LineaMedidas(QDate(2024, 3, 15), QStringLiteral("62,5"), QString(), QStringLiteral("90")),
              QStringLiteral("\r\n15-03-2024-> Peso: 62,5 -> Fat:  -> Volumen: 90"));
}

} // namespace
