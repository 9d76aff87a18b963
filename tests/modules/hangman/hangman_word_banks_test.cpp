/*
 * Checks the hangman word lists and alphabet as data, without opening a screen. One parameterised
 * test measures a whole bank against the exact figures in its BankCase, so adding or removing a
 * word means changing those figures too. The other tests pin a few known words, the place of Ñ in
 * the alphabet, and how a typed character is folded to a key. Words may use only letters of that
 * same alphabet, which ties the two together.
 */
#include "modules/hangman/hangman_word_banks.h"

#include <gtest/gtest.h>

#include <QSet>

#include "modules/hangman/hangman_alphabet.h"

namespace vorela {
namespace {

struct BankCase {
    HangmanDifficulty level;
    int size;
    int shortest;
    int longest;
};

class HangmanBankTable : public ::testing::TestWithParam<BankCase> {};

TEST_P(HangmanBankTable, OnlyAlphabetLettersNoRepeatsKnownLengths) {
    const BankCase& c = GetParam();
    const QStringList& bank = hangmanWordBank(c.level);
    EXPECT_EQ(bank.size(), c.size);
    EXPECT_EQ(QSet<QString>(bank.begin(), bank.end()).size(), bank.size()) << "a word repeats within the bank";
    // Both start outside the real lengths, so an empty bank would leave 1000 and 0 and fail the
    // checks below.
    int shortest = 1000;
    int longest = 0;
    for (const QString& word : bank) {
        for (QChar ch : word) EXPECT_TRUE(hangmanAlphabet().contains(ch)) << word.toStdString();
        shortest = std::min(shortest, int(word.size()));
        longest = std::max(longest, int(word.size()));
    }
    EXPECT_EQ(shortest, c.shortest);
    EXPECT_EQ(longest, c.longest);
}

INSTANTIATE_TEST_SUITE_P(Levels, HangmanBankTable,
                         ::testing::Values(BankCase{HangmanDifficulty::easy, 200, 2, 9},
                                           BankCase{HangmanDifficulty::medium, 190, 4, 10},
                                           BankCase{HangmanDifficulty::hard, 200, 5, 18}));

TEST(HangmanBanks, KnownWordsSitInTheirBanks) {
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::easy).contains(QStringLiteral("TE")));
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::easy).contains(QStringLiteral("SUEÑO")));
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::medium).contains(QStringLiteral("MONTAÑA")));
    // At 18 letters this word reaches the upper length set for the hard bank.
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::hard).contains(QStringLiteral("ELECTROCARDIOGRAMA")));
    // REGALO is in both the easy and the medium bank.
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::easy).contains(QStringLiteral("REGALO")));
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::medium).contains(QStringLiteral("REGALO")));
}

TEST(HangmanAlphabet, TwentySevenLettersWithEnyeBetweenNAndO) {
    const QString& letters = hangmanAlphabet();
    ASSERT_EQ(letters.size(), 27);
    EXPECT_EQ(letters.indexOf(QChar(0x00D1)), letters.indexOf(u'N') + 1);
    EXPECT_EQ(letters.indexOf(u'O'), letters.indexOf(u'N') + 2);
}

TEST(HangmanAlphabet, TypedCharactersFoldToKeys) {
    struct Case {
        char16_t typed;
        char16_t key;  // 0: no key
    };
    // Accents on vowels fold away, but Ñ keeps its own key and ç gets none, although C is a
    // letter.
    const Case cases[] = {
        {u'a', u'A'}, {u'Z', u'Z'}, {u'ñ', u'Ñ'}, {u'Ñ', u'Ñ'}, {u'á', u'A'}, {u'É', u'E'}, {u'í', u'I'},
        {u'ó', u'O'}, {u'ú', u'U'}, {u'ü', u'U'}, {u'à', u'A'}, {u'ç', 0},    {u'5', 0},    {u' ', 0},
        {u'ß', 0},    {u'ж', 0},    {u'?', 0},
    };
    for (const Case& c : cases) {
        const auto key = hangmanLetterFor(QChar(c.typed));
        if (c.key == 0) {
            EXPECT_FALSE(key) << int(c.typed);
        } else {
            // Stops the test when there is no key, since the next line dereferences it.
            ASSERT_TRUE(key) << int(c.typed);
            EXPECT_EQ(*key, QChar(c.key)) << int(c.typed);
        }
    }
}

}  // namespace
}  // namespace vorela
