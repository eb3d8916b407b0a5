/* isatty(fd): 1 when fd is a terminal (it answers the terminal-settings
   request, TCGETS), else 0. */
isatty(fd)
int fd;
{
    char settings[64];

    return _ioctl(fd, 0x5401, settings) == 0;
}
