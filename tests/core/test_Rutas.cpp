/*
 * Checks that the data folder comes from an environment variable, relative names resolve inside it
 * and absolute paths stay unchanged.
 */
#include "core/Rutas.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace brv;

TEST(Rutas, DataFolderComesFromTheEnvironment)
{
    const QString carpeta = qEnvironmentVariable("BRINVALOTO_DATA");
    ASSERT_FALSE(carpeta.isEmpty());
    EXPECT_EQ(CarpetaDatos(), QDir::cleanPath(carpeta));
    EXPECT_EQ(RutaEnDatos("01.MDB"), QDir::cleanPath(carpeta) + "/01.MDB");
    EXPECT_EQ(RutaEnDatos("/otra/02.MDB"), QString("/otra/02.MDB"));
}
