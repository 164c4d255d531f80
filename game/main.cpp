// Entry point; replaced by the game application's start-up once the application frame lands.
int main()
{
    return 0;
}
